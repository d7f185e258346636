#pragma once
// The fatal path ends GLFW, so a test that takes it runs in a child process (a gtest death test in the
// "threadsafe" style: the child starts afresh and builds its own Vulkan inside the statement).
//
//   EXPECT_FATAL({ VulkanTestContext& vulkan = childVulkan(); ...; kstInitFramework(...); }, "Invalid VkQueue ...");
//
// The child passes when the statement printed "ERROR:   <message> (in " and raised a runtime error whose
// text is exactly the message.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"
#include "VulkanTestFixture.h"

// Vulkan for a child: never torn down, since GLFW is gone after the fatal error and the child ends anyway.
inline VulkanTestContext& childVulkan(const VulkanTestOptions& options = {})
{
    return *new VulkanTestContext(options);
}

[[noreturn]] inline void exitWithFatalVerdict(const std::function<void()>& statement, const std::string& message)
{
    std::string printed;
    std::string raised;
    bool fatal = false;
    {
        CapturedStdout captured;
        try {
            statement();
        } catch (const std::runtime_error& error) {
            fatal = true;
            raised = error.what();
        }
        printed = captured.text();
    }
    std::fputs(printed.c_str(), stdout); // keep validation reports visible to the gate
    std::fflush(stdout);
    const std::string expectedLine = "ERROR:   " + message + " (in ";
    if (!fatal)
        std::fprintf(stderr, "no fatal error was raised\n");
    else if (raised != message)
        std::fprintf(stderr, "raised [%s]\nexpected [%s]\n", raised.c_str(), message.c_str());
    else if (printed.find(expectedLine) == std::string::npos)
        std::fprintf(stderr, "printed [%s]\nwithout the line [%s]\n", printed.c_str(), expectedLine.c_str());
    else
        std::_Exit(0);
    std::fflush(stderr);
    std::_Exit(1);
}

#define EXPECT_FATAL(statement, message)                                                                          \
    do {                                                                                                           \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                            \
        EXPECT_EXIT(exitWithFatalVerdict([&] { statement; }, message), ::testing::ExitedWithCode(0), "");          \
    } while (false)
