/*
 * Checks which fields parseCommandLineArgs sets for a given command line. Each table row pairs an
 * argument list with the complete record it should yield; parse turns the list into the count and
 * pointer array that main would receive, and the loop compares all seven fields, so an option that
 * disturbs a field of another one fails as well. A separate test puts an option spelling into the
 * program's own slot, which must be skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/CommandLineArgs.h"

namespace {

CommandLineArgs parse(std::vector<std::string> arguments)
{
    // The program path goes in before any pointer is taken, because inserting can move the strings
    // and leave earlier pointers dangling.
    arguments.insert(arguments.begin(), "brindlewick");
    std::vector<char*> argv;
    // Iterating by reference matters: data() of a copy would dangle after each turn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // Ends the array as main's argv does; the count passed below leaves this null out, so
    // {"--filename", "shot"} gives 3 for four pointers.
    argv.push_back(nullptr);
    CommandLineArgs args;
    parseCommandLineArgs(args, static_cast<int>(arguments.size()), argv.data());
    return args;
}

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    CommandLineArgs expected;
};

// The four flags come first, then the three strings, in the field order of CommandLineArgs, since
// the result is brace-initialised by position.
CommandLineArgs record(bool headless, bool camera, bool renderer, bool filename, std::string name = "",
                       std::string cameraPath = "", std::string rendererPath = "")
{
    return {headless, camera, renderer, filename, std::move(name), std::move(cameraPath), std::move(rendererPath)};
}

TEST(CommandLineArgs, TableOfCases)
{
    const Case cases[] = {
        {"no arguments", {}, record(false, false, false, false)},
        {"headless with a name", {"--run_headless", "--filename", "shot"}, record(true, false, false, true, "shot")},
        {"last filename wins", {"--filename", "a", "--filename", "b"}, record(false, false, false, true, "b")},
        {"a value that is an option acts as one", {"--filename", "--run_headless"},
         record(true, false, false, true, "--run_headless")},
        {"camera then renderer", {"--init_camera", "--init_renderer", "r.ini"},
         record(false, true, true, false, "", "--init_renderer", "r.ini")},
        {"other spellings are no option", {"--RUN_HEADLESS", "-run_headless", "--run_headless=1", "--filename=x"},
         record(false, false, false, false)},
        {"empty value", {"--filename", ""}, record(false, false, false, true, "")},
        {"program path is never an option", {}, record(false, false, false, false)},
        {"value-taking option last leaves flag and value", {"--filename"}, record(false, false, false, false)},
        {"earlier value kept when the option comes again last", {"--init_renderer", "a.ini", "--init_renderer"},
         record(false, false, true, false, "", "", "a.ini")},
        {"camera last", {"--run_headless", "--init_camera"}, record(true, false, false, false)},
    };
    for (const Case& entry : cases) {
        const CommandLineArgs args = parse(entry.arguments);
        // Adds the row's description to failures reported below, which would otherwise not tell
        // which row they belong to.
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(entry.expected.runHeadless, args.runHeadless);
        EXPECT_EQ(entry.expected.initCamera, args.initCamera);
        EXPECT_EQ(entry.expected.initRenderer, args.initRenderer);
        EXPECT_EQ(entry.expected.setFilename, args.setFilename);
        EXPECT_EQ(entry.expected.filename, args.filename);
        EXPECT_EQ(entry.expected.initCameraPath, args.initCameraPath);
        EXPECT_EQ(entry.expected.initRendererPath, args.initRendererPath);
    }
}

TEST(CommandLineArgs, ProgramPathIsNeverExamined)
{
    std::string program = "--run_headless";
    char* argv[] = {program.data(), nullptr};
    CommandLineArgs args;
    parseCommandLineArgs(args, 1, argv);
    EXPECT_FALSE(args.runHeadless);
}

} // namespace
