#pragma once
#include <cstddef>

// Size of the buffer the executable's path is read into.
constexpr std::size_t kExecutablePathBufferSize = 1337;

// Writes the running executable's full path into buffer (zero-terminated when it fits) and returns its
// length; 0 means failure and kExecutablePathBufferSize means the path may have been cut.
std::size_t queryExecutablePath(char* buffer, std::size_t bufferSize);
