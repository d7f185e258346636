/*
 * Brings up a window, Vulkan and, if asked, the framework, and takes them down in reverse. Two
 * flags steer the tear-down: one says whether a framework has to be stopped now, the other whether
 * one ever ran, since the depth image is released on the way through stopFramework.
 */
#include "VulkanTestFixture.h"

#include <stdexcept>

#include <GLFW/glfw3.h>

#include "KstLog.h"
#include "Utils/FrameworkLifecycle.h"
#include "GameLogic/Run/WindowCallbacks.h"

VulkanTestContext::VulkanTestContext(const VulkanTestOptions& options)
{
    glfwSetErrorCallback(errorCallback);
    if (!glfwInit())
        throw std::runtime_error("GLFW did not start: run the test through tests/harness/in-xvfb.sh");
    // Without this hint GLFW would create an OpenGL context for the window, and a Vulkan surface
    // cannot be made on such a window.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    window_ = glfwCreateWindow(options.width, options.height, "Brindlewick test", nullptr, nullptr);
    // The destructor does not run for an object whose constructor throws, so GLFW is ended by hand
    // here.
    if (window_ == nullptr) {
        glfwTerminate();
        throw std::runtime_error("GLFW could not open the test window");
    }
    vulkan_ = bringUpVulkan(window_, options.width, options.height, options.depthTest);
    if (options.startFramework)
        startFramework();
    else
        installDebugMessenger();
}

VulkanTestContext::~VulkanTestContext()
{
    // This start sets frameworkRunning_ as well, so the next step stops the framework again at
    // once. A context whose test already stopped it skips both steps.
    if (!frameworkStartedOnce_)
        startFramework();
    if (frameworkRunning_)
        stopFramework();
    // The messenger belongs to the instance, so it has to go while the instance still exists.
    removeDebugMessenger();
    tearDownVulkan(vulkan_);
    glfwDestroyWindow(window_);
    glfwTerminate();
}

void VulkanTestContext::startFramework()
{
    startFramework(vulkan_.swapchainConfig);
}

void VulkanTestContext::startFramework(const KstSwapchainConfig& swapchainConfig)
{
    if (!initFramework(vulkan_.instance, vulkan_.surface, vulkan_.physicalDevice, vulkan_.device, vulkan_.queue,
                       swapchainConfig))
        throw std::runtime_error("initFramework reported failure");
    frameworkRunning_ = true;
    frameworkStartedOnce_ = true;
}

void VulkanTestContext::stopFramework()
{
    // The GPU may still be working with the depth image and the framework's objects, which must
    // not be destroyed while in use.
    vkDeviceWaitIdle(vulkan_.device);
    destroySwapchainDepthImage(vulkan_);
    destroyFramework();
    frameworkRunning_ = false;
}

void VulkanTestContext::installDebugMessenger()
{
    // Present only when the instance has VK_EXT_debug_utils.
    auto createMessenger = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(vulkan_.instance, "vkCreateDebugUtilsMessengerEXT"));
    // messenger_ then stays null, which removeDebugMessenger takes as nothing to destroy.
    if (createMessenger == nullptr)
        return;
    const VkDebugUtilsMessengerCreateInfoEXT createInfo = kst::debugMessengerCreateInfo();
    if (createMessenger(vulkan_.instance, &createInfo, nullptr, &messenger_) != VK_SUCCESS)
        throw std::runtime_error("the test's debug messenger could not be created");
}

void VulkanTestContext::removeDebugMessenger()
{
    if (messenger_ == VK_NULL_HANDLE)
        return;
    auto destroyMessenger = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(vulkan_.instance, "vkDestroyDebugUtilsMessengerEXT"));
    destroyMessenger(vulkan_.instance, messenger_, nullptr);
    messenger_ = VK_NULL_HANDLE;
}
