#pragma once
// Console report lines shared by the framework, its utility library and the game.
#include <stdexcept>
#include <string>

#include <vulkan/vulkan.h>
#include <glslang/Include/glslang_c_interface.h>

namespace kst {

enum class LogLevel { Error, Warning, Log, Check, Info, Verbose };

// The nine-character level prefix, e.g. "ERROR:   ".
const char* levelPrefix(LogLevel level);

// " (in <file name after its last backslash> at line #<line>)".
std::string sourceTail(const char* file, int line);

// Prefix + message + source tail, then a newline and a flush of standard output.
void logLine(LogLevel level, const std::string& message, const char* file, int line);

// The error the fatal path raises: its ERROR line is printed before it is raised, so whoever ends the run on it
// prints nothing more.
class PrintedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An error raised without a line whose fixed text does not say what it concerns. what() stays the fixed text;
// detail() names the file and the cause, for the line printed where the run ends.
class ErrorWithDetail : public std::runtime_error {
public:
    ErrorWithDetail(const std::string& message, std::string detail);
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

// The fatal path: one ERROR line, GLFW terminated, a PrintedError with the bare message.
[[noreturn]] void fatal(const std::string& message, const char* file, int line);

// CHECK line on success (newline, no flush), ERROR line on a negative result.
void checkVulkanResult(VkResult result, const char* file, int line);
// Only the ERROR line, and only on a negative result.
void checkVulkanResultOnFailure(VkResult result, const char* file, int line);
// The check line, then the fatal path with message for any result other than VK_SUCCESS.
void checkVulkanResultOrFatal(VkResult result, const std::string& message, const char* file, int line);
// For calls made every frame: nothing on VK_SUCCESS; otherwise the ERROR line (for a negative result), then the
// fatal path with message.
void checkVulkanResultOnFailureOrFatal(VkResult result, const std::string& message, const char* file, int line);

// Enumerant name of a result code; other values are written into one static text.
const char* to_string(VkResult result);
std::string to_string(glslang_stage_t stage);

VKAPI_ATTR VkBool32 VKAPI_CALL debugUtilsMessengerCallback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                           VkDebugUtilsMessageTypeFlagsEXT types,
                                                           const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                           void* userData);

// The messenger's description: validation messages of the severities above VERBOSE, to the callback above.
VkDebugUtilsMessengerCreateInfoEXT debugMessengerCreateInfo();

} // namespace kst

#define KST_LOG_ERROR(message) ::kst::logLine(::kst::LogLevel::Error, (message), __FILE__, __LINE__)
#define KST_LOG_WARNING(message) ::kst::logLine(::kst::LogLevel::Warning, (message), __FILE__, __LINE__)
#define KST_LOG(message) ::kst::logLine(::kst::LogLevel::Log, (message), __FILE__, __LINE__)
#define KST_FATAL(message) ::kst::fatal((message), __FILE__, __LINE__)
#define KST_CHECK_VK(result) ::kst::checkVulkanResult((result), __FILE__, __LINE__)
#define KST_CHECK_VK_ON_FAILURE(result) ::kst::checkVulkanResultOnFailure((result), __FILE__, __LINE__)
#define KST_CHECK_VK_OR_FATAL(result, message) \
    ::kst::checkVulkanResultOrFatal((result), (message), __FILE__, __LINE__)
#define KST_CHECK_VK_ON_FAILURE_OR_FATAL(result, message) \
    ::kst::checkVulkanResultOnFailureOrFatal((result), (message), __FILE__, __LINE__)
