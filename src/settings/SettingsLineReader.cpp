#include "settings/SettingsLineReader.h"

#include <cstdio>
#include <cstring>

namespace {

// An unclosed section header: the parser counts it as a line it cannot parse and stores nothing for it.
constexpr char kUnparsableLine[] = "[";

void skipRestOfLine(FILE* file)
{
    int c;
    do
        c = std::fgetc(file);
    while (c != '\n' && c != EOF);
}

} // namespace

char* readWholeSettingsLine(char* buffer, int size, void* stream)
{
    FILE* file = static_cast<FILE*>(stream);
    if (size < static_cast<int>(sizeof kUnparsableLine))
        return std::fgets(buffer, size, file);
    // fgets writes the last byte only when it fills the buffer; a marker there tells a full buffer apart
    // from a short line even when the line holds zero bytes.
    buffer[size - 1] = 1;
    if (std::fgets(buffer, size, file) == nullptr)
        return nullptr;
    if (buffer[size - 1] != '\0' || buffer[size - 2] == '\n')
        return buffer;
    const int next = std::fgetc(file);
    if (next == '\n' || next == EOF)
        return buffer; // the line's text fitted exactly
    skipRestOfLine(file);
    std::memcpy(buffer, kUnparsableLine, sizeof kUnparsableLine);
    return buffer;
}
