// JPG and PNG files written here, uploaded through the upload context and read back from a shader.
#include <stb_image_write.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KstLog.h"
#include "ResourceTestFixture.h"
#include "SolidLevelDds.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "texel_probe_frag.h"
#include "ImageView/TextureUploadContext.h"

namespace {

// Destroyed with its holder, so that a texture made by a load that should have failed goes before the device,
// also when a failed expectation ends the test early.
struct HeldTexture {
    explicit HeldTexture(VkDevice device) { texture.device = device; }
    ~HeldTexture() { destroyTexture(texture); }
    HeldTexture(const HeldTexture&) = delete;
    HeldTexture& operator=(const HeldTexture&) = delete;
    Texture texture;
};

class TextureUpload : public ResourceTest {
protected:
    TextureUploadContext context()
    {
        return {vulkan().physicalDevice, device(), vulkan().queue, shared().commandPool};
    }

    // (width, height, levels) and then every texel of level 0, row by row.
    std::vector<glm::vec4> probe(const Texture& texture, uint32_t texelCount)
    {
        VkDescriptorSet set = setWithEveryBinding(texture.view, texture.sampler);
        TexelProbe texelProbe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(texel_probe_frag), 2 + texelCount);
        std::vector<glm::vec4> pixels = texelProbe.run(set);
        pixels.erase(pixels.begin() + 1); // the first texel of the only level comes again below
        return pixels;
    }
};

TEST_F(TextureUpload, APngKeepsItsRowOrderAndEveryPixel)
{
    // 2 x 3, a different colour per pixel; the first row of the file is row 0 of the image.
    const std::vector<glm::u8vec4> pixels = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}, {255, 255, 0, 255}, {0, 0, 0, 0}, {10, 200, 90, 60},
    };
    TempTree tree;
    const std::string path = (tree.folder("assets/textures") / "tiny.png").string();
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 3, 4, pixels.data(), 2 * 4));

    Texture texture;
    texture.device = device();
    context().createTexture(path, &texture);
    const std::vector<glm::vec4> sampled = probe(texture, 6);
    EXPECT_EQ(sampled[0], glm::vec4(2.0f, 3.0f, 1.0f, 0.0f));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const glm::vec4 expected = sampledSrgb(pixels[i]);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(sampled[1 + i][channel], expected[channel], 0.005f) << "pixel " << i << ", channel " << channel;
    }
    destroyTexture(texture);
    EXPECT_EQ(texture.image, VK_NULL_HANDLE);
}

TEST_F(TextureUpload, AGreyscaleJpgGetsFourChannelsWithOpaqueAlpha)
{
    const uint8_t grey = 128;
    const std::vector<uint8_t> pixels(5 * 4, grey);
    TempTree tree;
    const std::string path = tree.write("grey.jpg").string();
    ASSERT_TRUE(stbi_write_jpg(path.c_str(), 5, 4, 1, pixels.data(), 100));

    Texture texture;
    texture.device = device();
    context().createTexture(path, &texture);
    const std::vector<glm::vec4> sampled = probe(texture, 20);
    EXPECT_EQ(sampled[0], glm::vec4(5.0f, 4.0f, 1.0f, 0.0f));
    const glm::vec4 expected = sampledSrgb({grey, grey, grey, 255});
    for (size_t i = 1; i <= 20; ++i)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(sampled[i][channel], expected[channel], 0.01f) << "pixel " << i - 1 << ", channel " << channel;
    destroyTexture(texture);
}

TEST_F(TextureUpload, AnImageBeyondTheDevicesLargest2DImageIsRefusedBeforeAnyVulkanObject)
{
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(vulkan().physicalDevice, &properties);
    const uint32_t largest = properties.limits.maxImageDimension2D;
    ASSERT_LT(largest, 20000u);
    const struct {
        int width;
        int height;
    } sizes[] = {{20000, 1}, {1, 20000}};
    TempTree tree;
    for (const auto& size : sizes) {
        const std::string path = tree.write("huge.png").string();
        const std::vector<uint8_t> pixels(size_t(size.width) * size.height * 3, 90);
        ASSERT_TRUE(stbi_write_png(path.c_str(), size.width, size.height, 3, pixels.data(), size.width * 3));
        HeldTexture held(device());
        Texture& texture = held.texture;
        try {
            context().createTexture(path, &texture);
            FAIL() << "an image of " << size.width << " x " << size.height << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "texture image " + path + " is too large (" + std::to_string(size.width) + " x " +
                          std::to_string(size.height) + "), the device allows at most " + std::to_string(largest) +
                          " x " + std::to_string(largest) + "!");
        }
        EXPECT_EQ(texture.image, VK_NULL_HANDLE);
        EXPECT_EQ(texture.memory, VK_NULL_HANDLE);
    }
}

// A file whose header is whole but whose pixels are cut off is refused, whatever stb would make of the rest: the
// load error names the file.
TEST_F(TextureUpload, ATruncatedImageRaisesTheLoadErrorNamingTheFile)
{
    const std::vector<uint8_t> pixels(64 * 64 * 3, 77);
    TempTree tree;
    const std::string png = tree.write("cut.png").string();
    const std::string jpg = tree.write("cut.jpg").string();
    ASSERT_TRUE(stbi_write_png(png.c_str(), 64, 64, 3, pixels.data(), 64 * 3));
    ASSERT_TRUE(stbi_write_jpg(jpg.c_str(), 64, 64, 3, pixels.data(), 90));
    for (const std::string& path : {png, jpg}) {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        HeldTexture held(device());
        Texture& texture = held.texture;
        try {
            context().createTexture(path, &texture);
            ADD_FAILURE() << path << " was accepted";
        } catch (const kst::ErrorWithDetail& error) {
            EXPECT_STREQ(error.what(), "failed to load texture image!");
            EXPECT_EQ(error.detail().rfind("The file " + path + " is not a JPG or PNG image that can be decoded (", 0),
                      0u)
                << error.detail();
        }
        EXPECT_EQ(texture.image, VK_NULL_HANDLE);
    }
}

} // namespace
