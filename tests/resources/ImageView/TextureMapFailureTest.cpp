// A staging memory that cannot be mapped ends the texture upload through the fatal path, instead of copying the
// pixels to a null pointer. Lavapipe always maps, so this program's vkMapMemory fails on request and otherwise
// hands the call on to the Vulkan loader.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "TempTree.h"
#include "VulkanTestFixture.h"
#include "ImageView/TextureUploadContext.h"

namespace {

bool failNextMap = false;

} // namespace

extern "C" VKAPI_ATTR VkResult VKAPI_CALL vkMapMemory(VkDevice device, VkDeviceMemory memory, VkDeviceSize offset,
                                                      VkDeviceSize size, VkMemoryMapFlags flags, void** data)
{
    if (failNextMap) {
        failNextMap = false;
        *data = nullptr;
        return VK_ERROR_MEMORY_MAP_FAILED;
    }
    static const auto loaderMapMemory = reinterpret_cast<PFN_vkMapMemory>(dlsym(RTLD_NEXT, "vkMapMemory"));
    return loaderMapMemory(device, memory, offset, size, flags, data);
}

namespace {

void uploadWhileTheMapFails(const std::string& path)
{
    VulkanBringUp& vulkan = childVulkan().vulkan();
    TextureUploadContext upload{vulkan.physicalDevice, vulkan.device, vulkan.queue, VK_NULL_HANDLE};
    Texture texture;
    texture.device = vulkan.device;
    failNextMap = true;
    upload.createTexture(path, &texture);
}

TEST(TextureMapFailure, IsFatalAndNamesTheFile)
{
    TempTree tree;
    const std::string path = tree.write("small.png").string();
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    ASSERT_TRUE(stbi_write_png(path.c_str(), 4, 4, 4, pixels.data(), 4 * 4));
    EXPECT_FATAL(uploadWhileTheMapFails(path), "Unable to map the staging memory for the texture image " + path);
}

} // namespace
