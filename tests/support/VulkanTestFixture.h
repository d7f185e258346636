#pragma once
// Vulkan for tests: an 800 x 800 GLFW window, the game's own Vulkan bring-up (bringUpVulkan) and, by
// default, the framework started on it (initFramework), all torn down in reverse order. Link the
// target VulkanTestFixture and run the test binary through
// tests/harness/in-xvfb.sh --validation-gate (a private X display, lavapipe, synchronization
// validation; any validation ERROR or WARNING fails the test).
//
//   class MyTest : public VulkanTestFixture {};
//   TEST_F(MyTest, Draws) { VkDevice device = vulkan().device; ... kstCreateHostCoherentBufferWithData(...) }
//
//   class MyInitTest : public VulkanTestFixture { protected: MyInitTest() : VulkanTestFixture(bringUpOnly()) {} };
//
// Without the framework the fixture installs a debug messenger with debugUtilsMessengerCallback, so the
// validation messages still reach standard output; the framework installs its own. Start and stop the
// framework only through startFramework()/stopFramework(), so that the tear-down knows what runs. The
// depth image can be released only through the framework: a context whose framework never ran starts
// it briefly at its end for that.
//
// VulkanTestContext is the same without gtest: hold one where a fixture per test does not fit (shared by
// a suite, or inside a death test's statement so that the parent process starts no Vulkan driver).
#include <memory>

#include <gtest/gtest.h>
#include <vulkan/vulkan.h>

#include "IntendedLeak.h"
#include "vulkanInitialization/VulkanBringUp.h"

struct GLFWwindow;

struct VulkanTestOptions {
    int width = 800;
    int height = 800;
    bool depthTest = true;
    bool startFramework = true;
};

// The bring-up without the framework started on it.
inline VulkanTestOptions bringUpOnly(bool depthTest = true)
{
    VulkanTestOptions options;
    options.startFramework = false;
    options.depthTest = depthTest;
    return options;
}

class VulkanTestContext {
public:
    explicit VulkanTestContext(const VulkanTestOptions& options = {});
    ~VulkanTestContext();
    VulkanTestContext(const VulkanTestContext&) = delete;
    VulkanTestContext& operator=(const VulkanTestContext&) = delete;

    GLFWwindow* window() const { return window_; }
    VulkanBringUp& vulkan() { return vulkan_; }

    // initFramework with the bring-up's handles and the given (by default the bring-up's) description.
    void startFramework();
    void startFramework(const KstSwapchainConfig& swapchainConfig);
    // Device idle, depth image released, destroyFramework.
    void stopFramework();
    bool frameworkRunning() const { return frameworkRunning_; }

private:
    void installDebugMessenger();
    void removeDebugMessenger();

    GLFWwindow* window_ = nullptr;
    VulkanBringUp vulkan_;
    VkDebugUtilsMessengerEXT messenger_ = VK_NULL_HANDLE;
    bool frameworkRunning_ = false;
    bool frameworkStartedOnce_ = false;
};

// Vulkan for a death test's child (ExpectFatal.h): never torn down, since a fatal error has ended GLFW or left
// objects behind, and the child ends anyway.
inline VulkanTestContext& childVulkan(const VulkanTestOptions& options = {})
{
    return intendedLeak<VulkanTestContext>(options);
}

class VulkanTestFixture : public ::testing::Test {
protected:
    explicit VulkanTestFixture(const VulkanTestOptions& options = {}) : options_(options) {}

    void SetUp() override { context_ = std::make_unique<VulkanTestContext>(options_); }
    void TearDown() override { context_.reset(); }

    GLFWwindow* window() const { return context_->window(); }
    VulkanBringUp& vulkan() { return context_->vulkan(); }
    VulkanTestContext& context() { return *context_; }

private:
    VulkanTestOptions options_;
    std::unique_ptr<VulkanTestContext> context_;
};
