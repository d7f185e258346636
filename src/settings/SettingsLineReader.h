#pragma once
#include <cstdio>

// The line reader the settings parser calls, over one open file: like fgets, but a line longer than the buffer
// is read to its end and handed on as one line that does not parse, so that no part of it is taken for a line
// of its own. A line whose text fills the buffer exactly is handed on whole, without its line end. Newer inih
// releases (59 and 61) take a full buffer without a line end for the start of a line too long, and read on into
// a small buffer of their own to throw its rest away: that read finds nothing, so the next line stays a line.
struct SettingsLineSource {
    std::FILE* file = nullptr;
    // The buffer that the last line filled exactly, until the next read.
    const char* filledBuffer = nullptr;
};

// `stream` is a SettingsLineSource.
char* readWholeSettingsLine(char* buffer, int size, void* stream);
