#pragma once
#include <string>
#include <string_view>

// Writes bytes to path so that path only ever holds its earlier content or all of the new one: the bytes go
// to a temporary file beside it, which is renamed over path once it is complete. A full disk, a failed
// write, or a hang-up, interrupt, quit or terminate signal during the write leaves the earlier file as it
// was and removes the temporary one (only a kill that cannot be caught leaves it behind). A link to a
// regular file is followed and its target replaced; anything else in path's place (a folder, a FIFO, a
// device, a dangling or looping link) is left alone and refused.
// Returns the empty string when the file was written, else what went wrong in words.
std::string replaceFileWhole(const std::string& path, std::string_view bytes);
