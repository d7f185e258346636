// The last lines of a run that an error ended: one ERROR line for an error raised without one, none more for an
// error of the fatal path, and where the game runs from when it was started in another folder.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "KstLog.h"
#include "GameLogic/Run/RunFailure.h"
#include "TempTree.h"

namespace {

// What the run's end prints, and before it what raising the error printed.
struct EndOfRun {
    std::string whileRaising;
    std::string atTheEnd;
};

// Catches whatever `raise` throws, then hands it to reportRunFailure, with a separate capture for
// each half. That split shows which of the two printed a line.
EndOfRun endRunOn(const std::function<void()>& raise)
{
    EndOfRun printed;
    // Keeps the exception alive after the catch block, for the report further down.
    std::exception_ptr error;
    {
        CapturedStdout captured;
        try {
            raise();
        } catch (...) {
            error = std::current_exception();
        }
        // The text is taken before the block closes, which ends this capture before the second one
        // starts.
        printed.whileRaising = captured.text();
    }
    // Not an ASSERT, because those return without a value and cannot stand in a function that
    // returns EndOfRun.
    EXPECT_TRUE(error) << "nothing was raised";
    CapturedStdout captured;
    reportRunFailure(error);
    printed.atTheEnd = captured.text();
    return printed;
}

// Stops just before the line number, so callers compare it as a prefix and edits that move lines
// in RunFailure.cpp break no test.
std::string errorLine(const std::string& message)
{
    return "ERROR:   " + message + " (in GameLogic/Run/RunFailure.cpp at line #";
}

// Each case throws without printing, so the whole line must come from the report. A line start in
// the text must not be doubled, a detail follows its message after a space, and an empty text or a
// thrown int gets a fixed sentence.
TEST(RunFailure, AnErrorRaisedWithoutALineGetsOneLineAtTheEnd)
{
    const struct {
        const char* name;
        std::function<void()> raise;
        std::string line;
    } cases[] = {
        {"a constructor's fixed text", [] { throw std::runtime_error("failed to create texture sampler!"); },
         errorLine("failed to create texture sampler!")},
        // The shadow map's texts begin with a line start and a word of their own.
        {"a text with its own line start", [] { throw std::runtime_error("\nERROR: Failed to create pipeline layout!"); },
         errorLine("Failed to create pipeline layout!")},
        {"a text with a detail",
         [] { throw kst::ErrorWithDetail("failed to load texture image!", "The file a.png does not exist"); },
         errorLine("failed to load texture image! The file a.png does not exist")},
        {"an empty text", [] { throw std::runtime_error(""); },
         errorLine("The run ended on an error without a description")},
        {"no standard error", [] { throw 20; }, errorLine("The run ended on an error that does not describe itself")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EndOfRun printed = endRunOn(c.raise);
        EXPECT_EQ(printed.whileRaising, "");
        // rfind from position 0 matches only at the start, so this is a "starts with" check.
        EXPECT_EQ(printed.atTheEnd.rfind(c.line, 0), 0u) << printed.atTheEnd;
        // The first line break must be the last character. An empty text would pass as well, npos
        // being equal to size() - 1, but the check above rejects it.
        EXPECT_EQ(printed.atTheEnd.find('\n'), printed.atTheEnd.size() - 1) << "one line: " << printed.atTheEnd;
    }
}

TEST(RunFailure, AnErrorOfTheFatalPathIsNotPrintedAgain)
{
    const EndOfRun printed = endRunOn([] { KST_FATAL("Failed to init HALVO framework"); });
    EXPECT_EQ(printed.whileRaising.rfind("ERROR:   Failed to init HALVO framework (in ", 0), 0u) << printed.whileRaising;
    EXPECT_EQ(printed.atTheEnd, "");

    // The same rule for a failed Vulkan result; the line is searched for anywhere in the output,
    // so other text may come before it.
    const EndOfRun checked =
        endRunOn([] { KST_CHECK_VK_ON_FAILURE_OR_FATAL(VK_ERROR_DEVICE_LOST, "Unable to submit the shadow pass"); });
    EXPECT_NE(checked.whileRaising.find("ERROR:   Unable to submit the shadow pass (in "), std::string::npos);
    EXPECT_EQ(checked.atTheEnd, "");
}

// The tests run in the repository root, as the game does.
TEST(RunFailure, ARunStartedInAnotherFolderIsToldWhereTheGameRunsFrom)
{
    const std::filesystem::path root = std::filesystem::current_path();
    const auto raise = [] { throw std::runtime_error("\nERROR: Failed to open file assets/shaders_vk/vertShadow.spv"); };
    // The control case: the same error raised in the root brings no hint about the folder.
    EXPECT_EQ(endRunOn(raise).atTheEnd.find("repository root"), std::string::npos);

    TempTree elsewhere;
    // The working directory belongs to the whole process, so both the raising and the report see
    // the other folder.
    std::filesystem::current_path(elsewhere.root());
    const EndOfRun printed = endRunOn(raise);
    // Restored before the first ASSERT, which could leave the test early and strand later tests in
    // the temporary folder.
    std::filesystem::current_path(root);
    const std::string::size_type firstEnd = printed.atTheEnd.find('\n');
    ASSERT_NE(firstEnd, std::string::npos) << printed.atTheEnd;
    const std::string first = printed.atTheEnd.substr(0, firstEnd);
    // Leaves out the first line's break but keeps the second's own, which the last two checks rely
    // on.
    const std::string second = printed.atTheEnd.substr(firstEnd + 1);
    EXPECT_EQ(first.rfind(errorLine("Failed to open file assets/shaders_vk/vertShadow.spv"), 0), 0u) << first;
    // Both paths are compared in canonical form, with symbolic links resolved, as a temporary
    // folder may be reached through one.
    EXPECT_EQ(second.rfind("ERROR:   The game runs from the repository root " +
                               std::filesystem::canonical(root).string() +
                               ", where it opens its meshes, images and shaders, but it was started in " +
                               std::filesystem::canonical(elsewhere.root()).string() + " (in GameLogic/Run/RunFailure.cpp at line #",
                           0),
              0u)
        << second;
    EXPECT_EQ(second.back(), '\n');
    EXPECT_EQ(second.find('\n'), second.size() - 1) << "two lines in all";
}

} // namespace
