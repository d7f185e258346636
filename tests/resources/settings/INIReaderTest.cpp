/*
 * Writes small INI files into a temporary folder, reads them with INIReader and checks the values,
 * the parse result and the printed text. ParseError gives 0 for a clean file, the number of the
 * first line that does not parse, or -1 when the file cannot be opened. A getter takes section,
 * key and default, and hands back the default when the key is absent or its value unusable.
 * Reading and any error output happen in the constructor, so a test that checks the output creates
 * its CapturedStdout before the reader.
 */
#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "TempTree.h"
#include "settings/INIReader.h"

namespace {

TEST(INIReader, GettersFollowTheReadersRules)
{
    TempTree tree;
    const auto file = tree.write("s.ini", "[Window]\n"
                                          "Width = 0x20\n"
                                          "height=017\n"
                                          "depth=abc\n"
                                          "on=ON\n"
                                          "no=No\n"
                                          "two=2\n"
                                          "title=Street at dusk\n");
    CapturedStdout out;
    const INIReader reader(file.string());
    EXPECT_EQ("", out.text());
    EXPECT_EQ(0, reader.ParseError());
    // The prefix chooses the base: 0x20 is 2 * 16 = 32, and 017 below is 8 + 7 = 15. The lookups
    // also differ from the file in upper and lower case, which must not matter.
    EXPECT_EQ(32, reader.GetInteger("window", "width", 800));
    EXPECT_EQ(15, reader.GetInteger("WINDOW", "HEIGHT", 800)) << "octal after a leading zero";
    EXPECT_EQ(800, reader.GetInteger("window", "depth", 800)) << "no digits";
    EXPECT_EQ(7, reader.GetInteger("window", "absent", 7));
    // Here and in the next check the default is the opposite of the expected result, so falling
    // back to it would fail.
    EXPECT_TRUE(reader.GetBoolean("window", "on", false));
    EXPECT_FALSE(reader.GetBoolean("window", "no", true));
    // Asked with both defaults, to show that the default itself comes back and not a fixed value.
    EXPECT_TRUE(reader.GetBoolean("window", "two", true)) << "2 is no boolean";
    EXPECT_FALSE(reader.GetBoolean("window", "two", false));
    EXPECT_EQ("Street at dusk", reader.Get("window", "title", "x"));
    EXPECT_EQ("x", reader.Get("other", "title", "x"));
}

TEST(INIReader, GarbageLinesAreSkippedSilently)
{
    TempTree tree;
    const auto file = tree.write("g.ini", "this is not ini\n[window\nwidth=640\n[window]\nheight=480\n\x01\x02=\n");
    CapturedStdout out;
    const INIReader reader(file.string());
    EXPECT_EQ("", out.text());
    EXPECT_EQ(1, reader.ParseError());
    EXPECT_EQ(480, reader.GetInteger("window", "height", 800));
}

// A line longer than the parser's 200-byte buffer is one line that does not parse: no piece of it is read
// as a line of its own. The title repeats "height=300", so some cut of the line would start a line with it.
TEST(INIReader, ALineLongerThanTheBufferIsOneUnparsableLineAndTheOthersCount)
{
    std::string longTitle = "title=";
    for (int i = 0; i < 1000; ++i)
        longTitle += "height=300";
    // The prefix "title=" takes 6 bytes, so 193 more make 199. One further byte already makes the
    // line unparsable.
    const std::string longestThatFits = "title=" + std::string(193, 't'); // 199 bytes and the line end
    const std::string oneByteTooLong = longestThatFits + "t";
    struct Case {
        const char* name;
        std::string content;
        int parseResult;
        // What Get must return: "default" where the title line was dropped, else the text after
        // the 6 bytes of "title=".
        std::string title;
    };
    const Case cases[] = {
        {"long line in the middle", "[window]\n" + longTitle + "\nwidth=640\n", 2, "default"},
        {"long line last, without a line end", "[window]\nwidth=640\n" + longTitle, 3, "default"},
        {"long comment", "[window]\n;" + longTitle + "\nwidth=640\n", 2, "default"},
        {"long line with zero bytes", "[window]\n" + std::string(300, '\0') + longTitle + "\nwidth=640\n", 2,
         "default"},
        {"longest line that fits", "[window]\n" + longestThatFits + "\nwidth=640\n", 0, longestThatFits.substr(6)},
        {"longest line that fits, last", "[window]\nwidth=640\n" + longestThatFits, 0, longestThatFits.substr(6)},
        {"longest line that fits, then a long line",
         "[window]\n" + longestThatFits + "\n" + longTitle + "\nwidth=640\n", 3, longestThatFits.substr(6)},
        {"one byte longer than fits", "[window]\n" + oneByteTooLong + "\nwidth=640\n", 2, "default"},
    };
    for (const Case& c : cases) {
        TempTree tree;
        const auto file = tree.write("long.ini", c.content);
        CapturedStdout out;
        const INIReader reader(file.string());
        EXPECT_EQ("", out.text()) << c.name;
        EXPECT_EQ(c.parseResult, reader.ParseError()) << c.name;
        // No case sets a height as a line of its own, so 300 here would mean that a piece of the
        // long title was read as one.
        EXPECT_EQ(800, reader.GetInteger("window", "height", 800)) << c.name;
        // The width stands before the long line in some cases and after it in others, and must
        // survive in both.
        EXPECT_EQ(640, reader.GetInteger("window", "width", 800)) << c.name;
        EXPECT_EQ(c.title, reader.Get("window", "title", "default")) << c.name;
    }
}

// As inih's own reader: a later value of the key (or a continuation line) follows a line end, unless the value so
// far is empty.
TEST(INIReader, ARepeatedKeyJoinsItsValues)
{
    // In the third case A is followed by an empty value, giving "A" and a line end; C then adds
    // another line end and itself. In the last case the indent marks a continuation and is not
    // part of the value.
    const struct {
        const char* lines;
        const char* title;
    } cases[] = {
        {"title=A\ntitle=B\n", "A\nB"},
        {"title=\ntitle=B\n", "B"},
        {"title=A\ntitle=\ntitle=C\n", "A\n\nC"},
        {"title=A\n  continued\n", "A\ncontinued"},
    };
    for (const auto& c : cases) {
        TempTree tree;
        const auto file = tree.write("repeated.ini", std::string("[window]\n") + c.lines);
        const INIReader reader(file.string());
        EXPECT_EQ(0, reader.ParseError()) << c.lines;
        EXPECT_EQ(c.title, reader.Get("window", "title", "default")) << c.lines;
    }
}

TEST(INIReader, MissingFileGivesOneErrorLineAndTheDefaults)
{
    CapturedStdout out;
    const INIReader reader("assets/settings/not-there.ini");
    EXPECT_EQ("ERROR: Failed to load 'assets/settings/not-there.ini'. Using default values instead.\n", out.text());
    EXPECT_EQ(1, out.flushes());
    EXPECT_EQ(-1, reader.ParseError());
    EXPECT_EQ(800, reader.GetInteger("window", "width", 800));
}

TEST(INIReader, EmptyFileIsNoError)
{
    TempTree tree;
    const auto file = tree.write("empty.ini");
    CapturedStdout out;
    const INIReader reader(file.string());
    EXPECT_EQ("", out.text());
    // The file opens but holds no section, so the default is returned without an error line.
    EXPECT_TRUE(reader.GetBoolean("renderer", "depthtest", true));
}

TEST(INIReader, ResolvesNamesThroughTheAssetSearch)
{
    const INIReader reader("assets/settings/window.ini");
    EXPECT_EQ(0, reader.ParseError());
    // The default of 1 differs from the file's 800, so a file that was not found could not pass.
    EXPECT_EQ(800, reader.GetInteger("window", "width", 1));
    EXPECT_EQ("Brindlewick", reader.Get("window", "title", ""));
}

} // namespace
