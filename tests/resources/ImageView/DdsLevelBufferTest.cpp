/*
 * Writes a 300 x 200 BC1 DDS file with 9 mip levels into a temporary tree, loads each level into a
 * Vulkan buffer of its own and compares the bytes read back with those the file was built from.
 */
#include <string>

#include <gtest/gtest.h>

#include "BufferReadback.h"
#include "CapturedStdout.h"
#include "DdsTestFiles.h"
#include "ResourceTestFixture.h"
#include "TempTree.h"
#include "VulkanKestrel.h"

namespace {

class DdsLevelBuffer : public ResourceTest {};

TEST_F(DdsLevelBuffer, HoldsExactlyEachLevelsBytes)
{
    TempTree tree;
    const DdsTestFile file = blockFile(300, 200, 9, BlockFormat::BC1);
    const std::string path = tree.write("levels.dds", std::string(file.bytes.begin(), file.bytes.end())).string();
    for (uint32_t level = 0; level < file.levelBytes.size(); ++level) {
        VkBuffer buffer = VK_NULL_HANDLE;
        {
            // The capture is there for the load's log line. rfind from position 0 can match only
            // at the very start, so the text after "(in " may vary.
            CapturedStdout out;
            buffer = kstLoadDdsImageLevelIntoHostCoherentBuffer(path.c_str(), level);
            EXPECT_EQ(out.text().rfind("LOG:     Loading DDS image file from path[" + path + "]... (in ", 0), 0u)
                << out.text();
        }
        const std::vector<uint8_t>& expected = file.levelBytes[level];
        EXPECT_EQ(readBufferBytes(vulkan(), shared().commandPool, buffer, expected.size()), expected)
            << "level " << level;
        kstDestroyHostCoherentBufferAndItsBackingMemory(buffer);
    }
}

} // namespace
