#pragma once
// While it lives, no file of the process may grow beyond the given size: a write past it fails (EFBIG) once
// SIGXFSZ is ignored, as the code under test does, like the write to a disk that has just filled up.
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &earlier_);
        rlimit limited = earlier_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &earlier_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit earlier_{};
};
