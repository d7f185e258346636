// The canonical form forgets the order of the decorations and nothing else the module says.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "GameAssets.h"
#include "SpirvCanonicalForm.h"

namespace {

using Instructions = std::vector<std::vector<uint32_t>>;

// Puts a module back together after spirvInstructions has split it. Only the first five words of
// the header argument are used, so callers can pass the whole original module.
std::vector<uint32_t> moduleWords(const std::vector<uint32_t>& header, const Instructions& instructions)
{
    std::vector<uint32_t> words(header.begin(), header.begin() + 5);
    for (const auto& instruction : instructions)
        words.insert(words.end(), instruction.begin(), instruction.end());
    return words;
}

Instructions::iterator firstAnnotation(Instructions& instructions)
{
    return std::find_if(instructions.begin(), instructions.end(), isSpirvAnnotation);
}

// Gives the end of the first run only; annotations after another instruction are not covered.
// Together with firstAnnotation it forms a half-open range.
Instructions::iterator pastAnnotations(Instructions& instructions)
{
    return std::find_if_not(firstAnnotation(instructions), instructions.end(), isSpirvAnnotation);
}

struct Change {
    const char* name;
    std::function<void(Instructions&)> apply;
    bool sameMeaning;
};

// The first change must vanish in the canonical form and the other two must survive it. A SPIR-V
// function closes with OpFunctionEnd, the module's last instruction, so the swap takes the two
// before it, at end - 2 and end - 3.
const Change changes[] = {
    {"the decorations in the opposite order",
     [](Instructions& module) { std::reverse(firstAnnotation(module), pastAnnotations(module)); }, true},
    {"the last decoration's value one higher", [](Instructions& module) { ++std::prev(pastAnnotations(module))->back(); },
     false},
    {"the function's last two instructions swapped",
     [](Instructions& module) { std::iter_swap(module.end() - 2, module.end() - 3); }, false},
};

TEST(SpirvCanonicalForm, ForgetsTheOrderOfTheDecorationsOnly)
{
    const std::vector<uint32_t> words = readFileWords(shadowShaderPath);
    const Instructions instructions = spirvInstructions(words);
    // With fewer than two annotations, reversing them would change nothing.
    ASSERT_GT(std::count_if(instructions.begin(), instructions.end(), isSpirvAnnotation), 1) << shadowShaderPath;
    const std::vector<uint32_t> canonical = canonicalSpirv(words);
    ASSERT_FALSE(canonical.empty());

    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Every change starts from a fresh copy, so the changes do not add up.
        Instructions changed = instructions;
        change.apply(changed);
        // Proves that the edit had an effect; otherwise an unchanged module would pass as "same
        // meaning".
        ASSERT_NE(changed, instructions);
        EXPECT_EQ(canonicalSpirv(moduleWords(words, changed)) == canonical, change.sameMeaning);
    }
}

TEST(SpirvCanonicalForm, WordsThatAreNoModuleHaveNone)
{
    const std::vector<uint32_t> words = readFileWords(shadowShaderPath);
    std::vector<uint32_t> wrongMagic = words;
    // Flips a single bit of the magic number and leaves the rest of the module intact.
    wrongMagic[0] ^= 1;
    const std::vector<uint32_t> shorterThanTheHeader(words.begin(), words.begin() + 4);
    // The header and the first word of the first instruction, OpCapability, which has two.
    const std::vector<uint32_t> cutInAnInstruction(words.begin(), words.begin() + 6);
    for (const auto& notAModule : {wrongMagic, shorterThanTheHeader, cutInAnInstruction})
        EXPECT_TRUE(canonicalSpirv(notAModule).empty());
}

} // namespace
