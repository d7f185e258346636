// Proves the validation gate: with "--deliberate-error" this program makes a wrong Vulkan call (a buffer
// without any usage), which the validation layer reports; without it the same work is valid.
#include <cstring>
#include <exception>
#include <iostream>

#include "VulkanTestFixture.h"

int main(int argc, char** argv)
{
    const bool deliberateError = argc > 1 && std::strcmp(argv[1], "--deliberate-error") == 0;
    try {
        VulkanTestContext context;
        const VkDevice device = context.vulkan().device;
        VkBufferCreateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
        info.size = 64;
        info.usage = deliberateError ? 0 : VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
        VkBuffer buffer = VK_NULL_HANDLE;
        if (vkCreateBuffer(device, &info, nullptr, &buffer) == VK_SUCCESS)
            vkDestroyBuffer(device, buffer, nullptr);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
