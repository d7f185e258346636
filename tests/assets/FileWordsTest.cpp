// A file read as 32-bit words: its whole words in order, and none for a file shorter than one.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameAssets.h"
#include "TempTree.h"

namespace {

TEST(FileWords, AreTheWholeWordsInOrderWithAPartialLastOneLeftOut)
{
    // Words of four equal bytes read the same in either byte order.
    const uint32_t a = 0x61616161, b = 0x62626262;
    const struct {
        std::string content;
        std::vector<uint32_t> words;
    } cases[] = {
        {"", {}}, {"a", {}}, {"aaa", {}}, {"aaaa", {a}}, {"aaaab", {a}}, {"aaaabbbb", {a, b}}, {"aaaabbbbaaa", {a, b}},
    };
    TempTree tree;
    for (const auto& c : cases)
        EXPECT_EQ(readFileWords(tree.write("words.bin", c.content)), c.words) << '"' << c.content << '"';
}

} // namespace
