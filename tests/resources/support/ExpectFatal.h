#pragma once
// Checks a call that must end through the fatal path (ERROR line, GLFW terminated, runtime error with the bare
// message) or raise a plain runtime error. The call runs in a child process: the fatal path ends GLFW, and a
// failed Vulkan construction leaves objects behind that must not reach the device's destruction.
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "CapturedStdout.h"

namespace fatal_expectation {

enum class Printed { ErrorLine, Nothing };

// 0 when the call failed as expected, else a reason on standard error and a non-zero code.
inline int callAndJudge(const std::function<void()>& call, const std::string& message, Printed printed,
                        std::string& printedText)
{
    CapturedStdout stdoutCapture;
    try {
        call();
    } catch (const std::runtime_error& error) {
        printedText = stdoutCapture.text();
        const bool textMatches = error.what() == message;
        const bool lineMatches = printed == Printed::Nothing
                                     ? printedText.find("ERROR:   ") == std::string::npos
                                     : printedText.find("ERROR:   " + message + " (in ") != std::string::npos;
        if (textMatches && lineMatches)
            return 0;
        std::cerr << "raised [" << error.what() << "]\nprinted [" << printedText << "]\n";
        return 1;
    }
    printedText = stdoutCapture.text();
    std::cerr << "nothing was raised\n";
    return 2;
}

// What the child printed goes on to the real standard output, where the validation gate reads it.
[[noreturn]] inline void runInChild(const std::function<void()>& call, const std::string& message, Printed printed)
{
    std::string printedText;
    const int status = callAndJudge(call, message, printed, printedText);
    std::cout << printedText << std::flush;
    std::_Exit(status);
}

} // namespace fatal_expectation

// The ERROR line with the message and its source tail, then a runtime error carrying the bare message.
#define EXPECT_FATAL(call, message)                                                                              \
    EXPECT_EXIT(::fatal_expectation::runInChild([&] { call; }, (message),                                      \
                                                ::fatal_expectation::Printed::ErrorLine),                       \
                ::testing::ExitedWithCode(0), "")

// A runtime error carrying exactly the message, without an ERROR line.
#define EXPECT_RUNTIME_ERROR_IN_CHILD(call, message)                                                             \
    EXPECT_EXIT(::fatal_expectation::runInChild([&] { call; }, (message), ::fatal_expectation::Printed::Nothing), \
                ::testing::ExitedWithCode(0), "")
