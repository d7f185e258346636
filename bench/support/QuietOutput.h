#pragma once
// Standard output and standard error go nowhere while a QuietOutput lives: the game's log lines are formatted as
// in a run and then dropped, so that they cost what they cost in the game without filling the report.
#include <iostream>
#include <streambuf>

class QuietOutput {
public:
    QuietOutput() : out_(std::cout.rdbuf(&dropped_)), err_(std::cerr.rdbuf(&dropped_)) {}
    ~QuietOutput()
    {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    class DroppedOutput : public std::streambuf {
    protected:
        int overflow(int character) override { return traits_type::not_eof(character); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };

    DroppedOutput dropped_;
    std::streambuf* out_;
    std::streambuf* err_;
};
