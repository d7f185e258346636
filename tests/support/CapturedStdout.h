/*
 * Swaps the stream buffer of std::cout for one in memory, so nested captures must end in reverse
 * order of their creation.
 */
#pragma once
// Captures what is written to std::cout while it lives, and counts the flushes.
#include <iostream>
#include <sstream>
#include <string>

class CapturedStdout {
public:
    CapturedStdout() : previous_(std::cout.rdbuf(&buffer_)) {}
    ~CapturedStdout() { std::cout.rdbuf(previous_); }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    std::string text() const { return buffer_.str(); }
    int flushes() const { return buffer_.flushes; }

private:
    struct CountingBuffer : std::stringbuf {
        int flushes = 0;
        int sync() override
        {
            ++flushes;
            return std::stringbuf::sync();
        }
    };
    // Declared before previous_, whose initialiser hands this buffer to std::cout, so it is
    // already constructed by then.
    CountingBuffer buffer_;
    std::streambuf* previous_;
};
