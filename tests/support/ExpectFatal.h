#pragma once
// Checks of calls that must end through the fatal path (ERROR line, GLFW terminated, runtime error with the bare
// message) or raise a plain runtime error. The fatal path ends GLFW, and a failed Vulkan construction leaves
// objects behind that must not reach the device's destruction, so the call runs in a child process: a gtest death
// test in the "threadsafe" style, whose child starts afresh and builds whatever Vulkan it needs inside the
// statement (childVulkan in VulkanTestFixture.h).
//
//   EXPECT_FATAL({ VulkanTestContext& vulkan = childVulkan(); ...; kstInitFramework(...); }, "Invalid VkQueue ...");
//
// The child judges: it passes on what the call printed to standard output, where the validation gate reads it,
// and exits 0 when the call failed as expected, else 1 with the reason on standard error.
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"

namespace fatal_expectation {

enum class Printed { ErrorLine, Nothing };

[[noreturn]] inline void runInChild(const std::function<void()>& call, const std::string& message, Printed printed)
{
    std::string printedText;
    std::string raised;
    bool threw = false;
    {
        CapturedStdout captured;
        try {
            call();
        } catch (const std::runtime_error& error) {
            threw = true;
            raised = error.what();
        }
        printedText = captured.text();
    }
    std::cout << printedText << std::flush;
    const std::string expectedLine = "ERROR:   " + message + " (in ";
    if (!threw)
        std::cerr << "nothing was raised\n";
    else if (raised != message)
        std::cerr << "raised [" << raised << "]\nexpected [" << message << "]\n";
    else if (printed == Printed::ErrorLine && printedText.find(expectedLine) == std::string::npos)
        std::cerr << "printed [" << printedText << "]\nwithout the line [" << expectedLine << "]\n";
    else if (printed == Printed::Nothing && printedText.find("ERROR:   ") != std::string::npos)
        std::cerr << "printed [" << printedText << "]\nwith an ERROR line where none belongs\n";
    else
        std::_Exit(0);
    std::cerr << std::flush;
    std::_Exit(1);
}

} // namespace fatal_expectation

#define EXPECT_IN_CHILD_(statement, message, printed)                                                            \
    do {                                                                                                         \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                          \
        EXPECT_EXIT(::fatal_expectation::runInChild([&] { statement; }, (message), (printed)),                  \
                    ::testing::ExitedWithCode(0), "");                                                           \
    } while (false)

// The ERROR line with the message and its source tail, then a runtime error carrying the bare message.
#define EXPECT_FATAL(statement, message) EXPECT_IN_CHILD_(statement, message, ::fatal_expectation::Printed::ErrorLine)

// A runtime error carrying exactly the message, without an ERROR line.
#define EXPECT_RUNTIME_ERROR_IN_CHILD(statement, message)                                                        \
    EXPECT_IN_CHILD_(statement, message, ::fatal_expectation::Printed::Nothing)

// For a death test whose parent judges instead: runs the call, reports on standard error what it printed and
// what it raised ("raised[<text>]") and exits 1; exits 0 when nothing was raised.
[[noreturn]] inline void reportFatalInChild(const std::function<void()>& call)
{
    CapturedStdout output;
    try {
        call();
    } catch (const std::runtime_error& error) {
        std::cerr << output.text() << "raised[" << error.what() << "]" << std::endl;
        std::exit(1);
    }
    std::exit(0);
}
