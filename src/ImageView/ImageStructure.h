#pragma once
// Whether a JPEG or PNG file is whole, walked through its structure: a JPEG's marker segments (past stray bytes
// where stb passes over them) and the entropy-coded data of its scans up to the end-of-image marker, a PNG's chunks
// up to IEND. Newer stb releases decode a JPEG that is cut short and fill in what is missing, so a cut file is told
// apart before stb decodes it.
#include <cstddef>
#include <cstdint>

// Why the file is not whole, or nullptr when it is whole or is neither JPEG nor PNG (stb judges those). Reads
// nothing outside the `size` bytes at `data`.
const char* imageStructureFault(const uint8_t* data, size_t size);
