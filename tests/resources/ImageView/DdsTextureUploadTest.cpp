// DDS files with one colour per level, uploaded through either barrier path and read back from a shader.
#include <string>

#include <gtest/gtest.h>

#include "ExpectFatal.h"
#include "ImageView/DdsTexture.h"
#include "ResourceTestFixture.h"
#include "SolidLevelDds.h"
#include "TempTree.h"
#include "TexelProbe.h"
#include "texel_probe_frag.h"

namespace {

// Counts what reaches vkCmdPipelineBarrier2KHR on its way to the driver's function.
int barrier2Calls = 0;
VKAPI_ATTR void VKAPI_CALL countingBarrier2(VkCommandBuffer commandBuffer, const VkDependencyInfo* dependency)
{
    ++barrier2Calls;
    // Forwarding keeps the barriers real: the load still needs its layout transitions for the
    // shader to read the texels back afterwards.
    pfnCmdPipelineBarrier2(commandBuffer, dependency);
}

struct UploadCase {
    const char* name;
    uint32_t width;
    uint32_t height;
    BlockFormat format;
    bool synchronization2;
    // The full chain down to 1 x 1, which is floor(log2(larger side)) + 1: 1024 gives 11, and 300
    // gives 9 (300, 150, 75, 37, 18, 9, 4, 2, 1).
    uint32_t levels;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name where it would
// otherwise dump the struct's raw bytes.
void PrintTo(const UploadCase& upload, std::ostream* out) { *out << upload.name; }

const UploadCase uploadCases[] = {
    {"Bc1FullChain1024x512WithSynchronization2", 1024, 512, BlockFormat::BC1, true, 11},
    {"Bc1FullChain1024x512WithClassicBarriers", 1024, 512, BlockFormat::BC1, false, 11},
    {"Bc3FullChain300x200WithSynchronization2", 300, 200, BlockFormat::BC3, true, 9},
    {"Bc3FullChain300x200WithClassicBarriers", 300, 200, BlockFormat::BC3, false, 9},
};

class DdsTextureUpload : public ResourceTest, public testing::WithParamInterface<UploadCase> {};

TEST_P(DdsTextureUpload, EveryLevelIsSampledWithItsOwnTexels)
{
    const UploadCase& upload = GetParam();
    // Only the cases that ask for synchronization2 are skipped; the classic barrier cases run on
    // every device.
    if (upload.synchronization2 && !synchronization2Enabled)
        GTEST_SKIP() << "the device offers no VK_KHR_synchronization2";
    TempTree tree;
    const std::vector<uint8_t> bytes = solidLevelDds(upload.width, upload.height, upload.format);
    const std::string path = tree.write("levels.dds", std::string(bytes.begin(), bytes.end())).string();

    // The counter is a global that outlives a case, so without the reset the barriers of an
    // earlier case would be added to this one's.
    barrier2Calls = 0;
    DdsTexture texture = loadDdsTexture(device(), vulkan().queue, shared().commandPool, path, upload.synchronization2,
                                        countingBarrier2);
    // Two barriers for each level: 22 for 11 levels, 18 for 9. The classic path is handed the same
    // function and must leave it uncalled.
    EXPECT_EQ(barrier2Calls, upload.synchronization2 ? int(2 * upload.levels) : 0);

    VkDescriptorSet set = setWithEveryBinding(texture.view, shared().colorSampler);
    // One pixel more than there are levels: pixel 0 carries the width, height and level count that
    // the shader sees, and pixel 1 + level the colour sampled from that level.
    TexelProbe probe(vulkan(), shared().descriptorSetLayout, SPIRV_CODE(texel_probe_frag), 1 + upload.levels);
    const std::vector<glm::vec4> pixels = probe.run(set);

    EXPECT_EQ(pixels[0], glm::vec4(float(upload.width), float(upload.height), float(upload.levels), 0.0f));
    for (uint32_t level = 0; level < upload.levels; ++level) {
        const glm::vec4 expected = sampledSrgb(levelColor(level, upload.format));
        const glm::vec4 sampled = pixels[1 + level];
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(sampled[channel], expected[channel], 0.02f) << "level " << level << ", channel " << channel;
    }

    // The test destroys what the load returned, the view first because it refers to the image.
    vkDestroyImageView(device(), texture.view, nullptr);
    kstDestroyImageAndItsBackingMemory(texture.image);
}

// The returned name becomes part of the test's name, so each case needs a unique one made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dds, DdsTextureUpload, testing::ValuesIn(uploadCases),
                         [](const testing::TestParamInfo<UploadCase>& info) { return info.param.name; });

// A plain TEST, so the device fixture is not set up for it. GoogleTest runs suites whose name ends
// in DeathTest ahead of the others.
TEST(DdsTextureUploadDeathTest, ANameTheAssetSearchDoesNotFindEndsTheLoadBeforeAnyVulkanWork)
{
    // No device at all: the load must stop at the search.
    EXPECT_FATAL(loadDdsTexture(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, "assets/textures/no-such-texture.dds",
                                false, nullptr),
                 "Could not find texture file: assets/textures/no-such-texture.dds");
}

} // namespace
