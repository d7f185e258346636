/*
 * Rewrites a SPIR-V module so that two modules differing only in the order of neighbouring
 * decorations become equal word for word. The words are split into instructions, which are copied
 * out in order, while each run of annotations is held back and sorted before the next instruction
 * of another kind is written. Words that cannot be split give an empty result.
 */
#include "SpirvCanonicalForm.h"

#include <algorithm>

#include <spirv/unified1/spirv.hpp>

#include "KstSpirvReflection.h"

namespace {

constexpr size_t headerWords = 5;

void appendSorted(std::vector<std::vector<uint32_t>>& run, std::vector<uint32_t>& words)
{
    std::sort(run.begin(), run.end());
    for (const auto& instruction : run)
        words.insert(words.end(), instruction.begin(), instruction.end());
    // Emptied for the caller's next run. An empty run appends nothing, so calling this before
    // every ordinary instruction is harmless.
    run.clear();
}

} // namespace

std::vector<std::vector<uint32_t>> spirvInstructions(const std::vector<uint32_t>& words)
{
    if (words.size() < headerWords || words[0] != kst::spirvMagicNumber)
        return {};
    std::vector<std::vector<uint32_t>> instructions;
    for (size_t at = headerWords; at < words.size();) {
        const size_t wordCount = words[at] >> 16;
        // A length of zero would keep the loop in place for good, and one beyond the remaining
        // words would read past the end.
        if (wordCount == 0 || wordCount > words.size() - at)
            return {};
        instructions.emplace_back(words.begin() + at, words.begin() + at + wordCount);
        at += wordCount;
    }
    return instructions;
}

bool isSpirvAnnotation(const std::vector<uint32_t>& instruction)
{
    switch (static_cast<spv::Op>(instruction[0] & 0xFFFF)) {
    case spv::OpDecorate:
    case spv::OpMemberDecorate:
    case spv::OpDecorationGroup:
    case spv::OpGroupDecorate:
    case spv::OpGroupMemberDecorate:
    case spv::OpDecorateId:
    case spv::OpDecorateString:
    case spv::OpMemberDecorateString:
        return true;
    default:
        return false;
    }
}

std::vector<uint32_t> canonicalSpirv(const std::vector<uint32_t>& words)
{
    const std::vector<std::vector<uint32_t>> instructions = spirvInstructions(words);
    if (instructions.empty())
        return {};
    std::vector<uint32_t> canonical(words.begin(), words.begin() + headerWords);
    std::vector<std::vector<uint32_t>> annotationRun;
    for (const auto& instruction : instructions) {
        if (isSpirvAnnotation(instruction)) {
            annotationRun.push_back(instruction);
            continue;
        }
        appendSorted(annotationRun, canonical);
        canonical.insert(canonical.end(), instruction.begin(), instruction.end());
    }
    // A run that ends the module has no later instruction to write it out.
    appendSorted(annotationRun, canonical);
    return canonical;
}
