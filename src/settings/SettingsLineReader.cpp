#include "settings/SettingsLineReader.h"

#include <cstring>
#include <utility>

namespace {

// An unclosed section header: the parser counts it as a line it cannot parse and stores nothing for it.
constexpr char kUnparsableLine[] = "[";

void skipRestOfLine(std::FILE* file)
{
    int c;
    do
        c = std::fgetc(file);
    while (c != '\n' && c != EOF);
}

} // namespace

char* readWholeSettingsLine(char* buffer, int size, void* stream)
{
    SettingsLineSource& source = *static_cast<SettingsLineSource*>(stream);
    const char* const filledBuffer = std::exchange(source.filledBuffer, nullptr);
    if (filledBuffer != nullptr && buffer != filledBuffer)
        return nullptr; // the rest of a line handed on whole: there is none
    std::FILE* file = source.file;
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
    if (next == '\n' || next == EOF) {
        source.filledBuffer = buffer; // the line's text fitted exactly
        return buffer;
    }
    skipRestOfLine(file);
    std::memcpy(buffer, kUnparsableLine, sizeof kUnparsableLine);
    return buffer;
}
