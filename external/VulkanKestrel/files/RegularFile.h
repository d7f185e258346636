#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kst::files {

// Whether `path` names a regular file (or a link to one). A folder, a FIFO, a device, a dangling link or a
// link loop is not one: opening those blocks the run (a FIFO) or reads as an empty or failing stream. Every
// file the game and its framework open is tested with this first and otherwise counts as missing.
bool isRegularFile(const std::string& path);

// The whole content of `path` when it is a regular file that opens and reads to its end; nothing for anything
// else, whatever stands there or fails.
std::optional<std::vector<uint8_t>> readRegularFile(const std::string& path);

} // namespace kst::files
