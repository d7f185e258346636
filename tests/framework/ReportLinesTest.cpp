/*
 * Pins the exact text of the framework's reports: names for Vulkan results and shader stages, the
 * source tail, levelled lines, result checks, the fatal path and the validation callback. Output
 * is captured from standard output, and for several reports the number of flushes is compared too.
 * The result checks build on the others, joining a level prefix, a result name and a source tail,
 * and the fatal variant adds a second line before it throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <GLFW/glfw3.h>

#include "CapturedStdout.h"
#include "KstLog.h"

namespace {

struct ResultName {
    int value;
    const char* name;
};

// Compared as text rather than by pointer, since the names are C strings.
TEST(ResultNames, KnownValuesUseTheEnumerantName)
{
    const ResultName table[] = {
        {0, "VK_SUCCESS"},
        {5, "VK_INCOMPLETE"},
        {1000001003, "VK_SUBOPTIMAL_KHR"},
        {1000268003, "VK_OPERATION_NOT_DEFERRED_KHR"},
        {1000297000, "VK_PIPELINE_COMPILE_REQUIRED_EXT"},
        {-1, "VK_ERROR_OUT_OF_HOST_MEMORY"},
        {-13, "VK_ERROR_UNKNOWN"},
        {-1000001004, "VK_ERROR_OUT_OF_DATE_KHR"},
        {-1000011001, "VK_ERROR_VALIDATION_FAILED_EXT"},
        {-1000158000, "VK_ERROR_INVALID_DRM_FORMAT_MODIFIER_PLANE_LAYOUT_EXT"},
        {-1000257000, "VK_ERROR_INVALID_OPAQUE_CAPTURE_ADDRESS"},
    };
    for (const ResultName& entry : table)
        EXPECT_STREQ(entry.name, kst::to_string(static_cast<VkResult>(entry.value))) << entry.value;
}

// The next unknown value overwrites the text behind an earlier pointer, so a caller must use or
// copy it before asking again. That is why the first result is compared before the second call is
// made.
TEST(ResultNames, OtherValuesPrintAsDecimalIntoOneSharedText)
{
    const char* first = kst::to_string(static_cast<VkResult>(-1000338000));
    EXPECT_STREQ("-1000338000", first);
    const char* second = kst::to_string(static_cast<VkResult>(7));
    EXPECT_STREQ("7", second);
    EXPECT_EQ(first, second) << "the fallback text is one static string";
}

// Stage 13 is the last one named here; 14 just above it and -1 below zero both fall back to
// decimal digits.
TEST(StageNames, TableAndFallback)
{
    EXPECT_EQ("GLSLANG_STAGE_VERTEX", kst::to_string(static_cast<glslang_stage_t>(0)));
    EXPECT_EQ("GLSLANG_STAGE_FRAGMENT", kst::to_string(static_cast<glslang_stage_t>(4)));
    EXPECT_EQ("GLSLANG_STAGE_MESH_NV", kst::to_string(static_cast<glslang_stage_t>(13)));
    EXPECT_EQ("14", kst::to_string(static_cast<glslang_stage_t>(14)));
    EXPECT_EQ("-1", kst::to_string(static_cast<glslang_stage_t>(-1)));
}

// Forward slashes do not cut the path: "C:\\dev\\src/Utils.cpp" keeps "src/Utils.cpp", and a path
// without a backslash stays whole.
TEST(SourceTail, KeepsTheTextAfterTheLastBackslash)
{
    EXPECT_EQ(" (in Main.cpp at line #42)", kst::sourceTail("Main.cpp", 42));
    EXPECT_EQ(" (in GameLogic/NavGraph/NavGraph.cpp at line #7)",
              kst::sourceTail("GameLogic/NavGraph/NavGraph.cpp", 7));
    EXPECT_EQ(" (in VulkanKestrel.cpp at line #1)", kst::sourceTail("C:\\dev\\kestrel\\VulkanKestrel.cpp", 1));
    EXPECT_EQ(" (in src/Utils.cpp at line #3)", kst::sourceTail("C:\\dev\\src/Utils.cpp", 3));
}

TEST(LevelledLine, PrefixMessageTailNewlineAndFlush)
{
    // Each prefix is padded to nine characters, so messages of different levels start in the same
    // column.
    const struct {
        kst::LogLevel level;
        const char* prefix;
    } levels[] = {{kst::LogLevel::Error, "ERROR:   "}, {kst::LogLevel::Warning, "WARNING: "},
                  {kst::LogLevel::Log, "LOG:     "},   {kst::LogLevel::Check, "CHECK:   "},
                  {kst::LogLevel::Info, "INFO:    "},  {kst::LogLevel::Verbose, "VERBOSE: "}};
    for (const auto& entry : levels) {
        // A new capture for each level keeps the text and the flush count from adding up across
        // the loop.
        CapturedStdout out;
        kst::logLine(entry.level, "hello", "File.cpp", 9);
        EXPECT_EQ(std::string(entry.prefix) + "hello (in File.cpp at line #9)\n", out.text());
        EXPECT_EQ(1, out.flushes());
    }
}

// A successful check is left unflushed, unlike a failure or a line written through logLine.
TEST(VulkanCheckLine, SuccessPrintsCheckFormWithoutFlush)
{
    CapturedStdout out;
    kst::checkVulkanResult(VK_SUCCESS, "Main.cpp", 10);
    EXPECT_EQ("CHECK:   Vulkan operation returned status code: VK_SUCCESS (in Main.cpp at line #10)\n", out.text());
    EXPECT_EQ(0, out.flushes());
}

// Vulkan gives errors negative values, so a positive status such as VK_SUBOPTIMAL_KHR takes the
// CHECK form and keeps its name.
TEST(VulkanCheckLine, PositiveResultsAreNoFailure)
{
    CapturedStdout out;
    kst::checkVulkanResult(VK_SUBOPTIMAL_KHR, "Main.cpp", 11);
    EXPECT_EQ("CHECK:   Vulkan operation returned status code: VK_SUBOPTIMAL_KHR (in Main.cpp at line #11)\n",
              out.text());
}

// This variant only reports: it returns after a lost device, and the caller must decide whether to
// continue.
TEST(VulkanCheckLine, FailurePrintsErrorFormFlushedAndGoesOn)
{
    CapturedStdout out;
    kst::checkVulkanResult(VK_ERROR_DEVICE_LOST, "Main.cpp", 12);
    EXPECT_EQ("ERROR:   Vulkan operation was not successful with error code VK_ERROR_DEVICE_LOST (in Main.cpp at line "
              "#12)\n",
              out.text());
    EXPECT_EQ(1, out.flushes());
}

TEST(VulkanCheckLine, FailureOnlyVariantIsSilentOnSuccess)
{
    CapturedStdout out;
    kst::checkVulkanResultOnFailure(VK_SUCCESS, "Main.cpp", 13);
    // VK_TIMEOUT is positive and therefore silent too, so a caller of this variant gets no printed
    // sign that a wait ran out.
    kst::checkVulkanResultOnFailure(VK_TIMEOUT, "Main.cpp", 13);
    EXPECT_EQ("", out.text());
    kst::checkVulkanResultOnFailure(VK_ERROR_OUT_OF_DATE_KHR, "Main.cpp", 14);
    EXPECT_EQ("ERROR:   Vulkan operation was not successful with error code VK_ERROR_OUT_OF_DATE_KHR (in Main.cpp at "
              "line #14)\n",
              out.text());
}

// The fatal message is not printed on success, and an exception here would fail the test.
TEST(VulkanCheckLine, OrFatalVariantGoesOnOnlyAfterSuccess)
{
    CapturedStdout out;
    kst::checkVulkanResultOrFatal(VK_SUCCESS, "not raised", "Main.cpp", 15);
    EXPECT_EQ("CHECK:   Vulkan operation returned status code: VK_SUCCESS (in Main.cpp at line #15)\n", out.text());
}

// Anything but VK_SUCCESS ends the run, even a status that is no error: VK_TIMEOUT first prints
// its CHECK line and then the fatal ERROR line. The status line must come first, as it is the only
// one that names the result code.
TEST(VulkanCheckLine, OrFatalVariantEndsOnFailuresAndOtherStatusCodes)
{
    glfwInitHint(GLFW_JOYSTICK_HAT_BUTTONS, GLFW_FALSE);
    struct Case {
        VkResult result;
        std::string checkLine;
    };
    const Case cases[] = {
        {VK_ERROR_DEVICE_LOST,
         "ERROR:   Vulkan operation was not successful with error code VK_ERROR_DEVICE_LOST (in Main.cpp at line #16)\n"},
        {VK_TIMEOUT, "CHECK:   Vulkan operation returned status code: VK_TIMEOUT (in Main.cpp at line #16)\n"},
    };
    for (const Case& c : cases) {
        CapturedStdout out;
        try {
            kst::checkVulkanResultOrFatal(c.result, "Waiting failed", "Main.cpp", 16);
            // Reached only if nothing was thrown; ADD_FAILURE records that without leaving the
            // test, so the remaining case still runs.
            ADD_FAILURE() << "went on after " << kst::to_string(c.result);
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("Waiting failed", error.what());
        }
        EXPECT_EQ(c.checkLine + "ERROR:   Waiting failed (in Main.cpp at line #16)\n", out.text());
    }
}

// The exception carries the message without prefix or source tail; those appear only in the
// printed line.
TEST(FatalPath, OneErrorLineTerminatedGlfwAndTheBareMessage)
{
    glfwInitHint(GLFW_JOYSTICK_HAT_BUTTONS, GLFW_FALSE);
    CapturedStdout out;
    try {
        kst::fatal("Something broke", "Main.cpp", 99);
        FAIL() << "fatal returned";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Something broke", error.what());
    }
    EXPECT_EQ("ERROR:   Something broke (in Main.cpp at line #99)\n", out.text());
    // After glfwTerminate a GLFW call reports that the library is not initialised.
    glfwGetError(nullptr);
    // The error state was just cleared, so the code read next can only come from this call.
    glfwGetPrimaryMonitor();
    EXPECT_EQ(GLFW_NOT_INITIALIZED, glfwGetError(nullptr));
}

// The struct keeps the idName pointer without copying the text, so the string must outlive the
// returned data.
VkDebugUtilsMessengerCallbackDataEXT messageData(const char* idName)
{
    VkDebugUtilsMessengerCallbackDataEXT data{};
    data.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CALLBACK_DATA_EXT;
    data.messageIdNumber = -1234;
    data.pMessageIdName = idName;
    data.pMessage = "text";
    return data;
}

TEST(ValidationCallback, OpeningFollowsTheMostSevereBit)
{
    // Two cases combine neighbouring bits to show which one wins: error with warning opens as
    // ERROR, warning with info as WARNING.
    const struct {
        unsigned severity;
        const char* opening;
    } cases[] = {
        {VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT, "\nERROR:   "},
        {VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT, "\nWARNING: "},
        {VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT, "\nINFO:    "},
        {VK_DEBUG_UTILS_MESSAGE_SEVERITY_VERBOSE_BIT_EXT, "\nVERBOSE: "},
    };
    const auto data = messageData("VUID-x");
    for (const auto& entry : cases) {
        CapturedStdout out;
        const VkBool32 result = kst::debugUtilsMessengerCallback(
            static_cast<VkDebugUtilsMessageSeverityFlagBitsEXT>(entry.severity),
            VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT, &data, nullptr);
        // VK_FALSE tells the validation layer not to abort the Vulkan call that triggered the
        // message.
        EXPECT_EQ(VK_FALSE, result);
        EXPECT_EQ(std::string(entry.opening) + "messageIdNumber[-1234], messageIdName[VUID-x], message[text]\n",
                  out.text());
        EXPECT_EQ(1, out.flushes());
    }
}

TEST(ValidationCallback, MissingIdNameLeavesItsBracketsEmptyAndNoBitPrintsNothing)
{
    // The name is optional in Vulkan and may be null, which must print as empty brackets.
    const auto data = messageData(nullptr);
    CapturedStdout out;
    kst::debugUtilsMessengerCallback(VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT,
                                     VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT, &data, nullptr);
    EXPECT_EQ("\nERROR:   messageIdNumber[-1234], messageIdName[], message[text]\n", out.text());

    // A second capture, so that the ERROR line above does not count as output of the call without
    // a severity bit.
    CapturedStdout silent;
    kst::debugUtilsMessengerCallback(static_cast<VkDebugUtilsMessageSeverityFlagBitsEXT>(0),
                                     VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT, &data, nullptr);
    EXPECT_EQ("", silent.text());
}

} // namespace
