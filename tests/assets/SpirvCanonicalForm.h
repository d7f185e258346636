#pragma once
// SPIR-V modules compared by what they say rather than by their bytes: glslang releases write the same
// decorations in different orders, and that order carries no meaning.
#include <cstdint>
#include <vector>

// The module's instructions, each with all its words, in order; empty when the words are no SPIR-V module
// (no header with the magic number, or an instruction that does not fit).
std::vector<std::vector<uint32_t>> spirvInstructions(const std::vector<uint32_t>& words);

// The header's five words and the instructions as they are, except that each run of annotation
// instructions (the decorations) is sorted by its words. Empty when the words are no SPIR-V module.
std::vector<uint32_t> canonicalSpirv(const std::vector<uint32_t>& words);

bool isSpirvAnnotation(const std::vector<uint32_t>& instruction);
