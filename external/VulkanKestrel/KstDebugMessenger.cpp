/*
 * Describes a Vulkan debug messenger for validation messages and supplies the callback it points
 * at, which prints each message to standard output under a heading for its severity.
 */
#include "KstLog.h"

#include <iostream>

namespace kst {

VkDebugUtilsMessengerCreateInfoEXT debugMessengerCreateInfo()
{
    VkDebugUtilsMessengerCreateInfoEXT createInfo{};
    createInfo.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
    // Verbose messages are not subscribed to here; the callback's verbose branch serves a
    // messenger set up with other flags.
    createInfo.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT |
                                 VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT |
                                 VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT;
    createInfo.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT;
    createInfo.pfnUserCallback = debugUtilsMessengerCallback;
    return createInfo;
}

VKAPI_ATTR VkBool32 VKAPI_CALL debugUtilsMessengerCallback(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                           VkDebugUtilsMessageTypeFlagsEXT /*types*/,
                                                           const VkDebugUtilsMessengerCallbackDataEXT* data,
                                                           void* /*userData*/)
{
    // The tests run from the most to the least severe, and the pointer stays null if no known bit
    // is set.
    const char* opening = nullptr;
    if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT)
        opening = "\nERROR:   messageIdNumber[";
    else if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT)
        opening = "\nWARNING: messageIdNumber[";
    else if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_INFO_BIT_EXT)
        opening = "\nINFO:    messageIdNumber[";
    else if (severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_VERBOSE_BIT_EXT)
        opening = "\nVERBOSE: messageIdNumber[";
    if (opening == nullptr || data == nullptr)
        return VK_FALSE;

    // Vulkan allows a null id name, and streaming a null char pointer is undefined, so empty text
    // stands in.
    const char* idName = data->pMessageIdName ? data->pMessageIdName : "";
    const char* message = data->pMessage ? data->pMessage : "";
    std::cout << opening << data->messageIdNumber << "], messageIdName[" << idName << "], message[" << message << "]"
              << std::endl;
    // VK_FALSE lets the Vulkan call that raised the message carry on; VK_TRUE would ask the layer
    // to abort it.
    return VK_FALSE;
}

} // namespace kst
