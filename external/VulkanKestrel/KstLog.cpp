/*
 * Writes the report lines and turns failures into exceptions. The KST_ macros pass in the file and
 * line of the call; a line is built from levelPrefix, the message and sourceTail, and fatal adds
 * the GLFW shutdown and the throw.
 */
#include "KstLog.h"

#include <cstring>
#include <iostream>
#include <utility>

#include <GLFW/glfw3.h>

namespace kst {

const char* levelPrefix(LogLevel level)
{
    switch (level) {
    case LogLevel::Error: return "ERROR:   ";
    case LogLevel::Warning: return "WARNING: ";
    case LogLevel::Log: return "LOG:     ";
    case LogLevel::Check: return "CHECK:   ";
    case LogLevel::Info: return "INFO:    ";
    case LogLevel::Verbose: return "VERBOSE: ";
    }
    return "";
}

std::string sourceTail(const char* file, int line)
{
    const char* lastBackslash = std::strrchr(file, '\\');
    const char* name = lastBackslash ? lastBackslash + 1 : file;
    return std::string(" (in ") + name + " at line #" + std::to_string(line) + ")";
}

void logLine(LogLevel level, const std::string& message, const char* file, int line)
{
    std::cout << levelPrefix(level) << message << sourceTail(file, line) << std::endl;
}

ErrorWithDetail::ErrorWithDetail(const std::string& message, std::string detail)
    : std::runtime_error(message), detail_(std::move(detail))
{
}

void fatal(const std::string& message, const char* file, int line)
{
    // Printed before the throw, because whoever catches a PrintedError relies on the line being
    // out already.
    logLine(LogLevel::Error, message, file, line);
    glfwTerminate();
    throw PrintedError(message);
}

void checkVulkanResult(VkResult result, const char* file, int line)
{
    // Vulkan's error codes are negative. Positive codes such as VK_TIMEOUT are statuses and get
    // the CHECK line.
    if (result < 0) {
        checkVulkanResultOnFailure(result, file, line);
        return;
    }
    std::cout << levelPrefix(LogLevel::Check) << "Vulkan operation returned status code: " << to_string(result)
              << sourceTail(file, line) << '\n';
}

void checkVulkanResultOnFailure(VkResult result, const char* file, int line)
{
    if (result >= 0)
        return;
    std::cout << levelPrefix(LogLevel::Error) << "Vulkan operation was not successful with error code "
              << to_string(result) << sourceTail(file, line) << std::endl;
}

void checkVulkanResultOrFatal(VkResult result, const std::string& message, const char* file, int line)
{
    checkVulkanResult(result, file, line);
    // Stricter than the check above: a positive status gets its CHECK line and is then fatal too.
    if (result != VK_SUCCESS)
        fatal(message, file, line);
}

void checkVulkanResultOnFailureOrFatal(VkResult result, const std::string& message, const char* file, int line)
{
    if (result == VK_SUCCESS)
        return;
    checkVulkanResultOnFailure(result, file, line);
    fatal(message, file, line);
}

} // namespace kst
