#pragma once
// A text as a regular expression that matches exactly that text, for expected lines that quote names and paths.
#include <cstring>
#include <string>

inline std::string regexQuoted(const std::string& text)
{
    std::string quoted;
    for (const char c : text) {
        if (c != '\0' && std::strchr("\\^$.|?*+()[]{}", c) != nullptr)
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}
