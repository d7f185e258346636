// JPG and PNG files that cannot become textures fail before any Vulkan object exists, so a context without
// handles shows that no Vulkan call is made.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "TempTree.h"
#include "ImageView/TextureUploadContext.h"

namespace {

// Expects the load to raise a std::runtime_error with exactly this message and to leave the
// texture's handles null. FAIL() returns from this helper only, so the caller goes on with its
// next file.
void expectRuntimeError(const std::string& path, const char* message)
{
    TextureUploadContext noDevice;
    Texture texture;
    try {
        noDevice.createTexture(path, &texture);
        FAIL() << "nothing raised for " << path;
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), message) << path;
    }
    EXPECT_EQ(texture.image, VK_NULL_HANDLE);
    EXPECT_EQ(texture.memory, VK_NULL_HANDLE);
}

TEST(TextureErrors, UnreadableFilesRaiseTheLoadError)
{
    TempTree tree;
    expectRuntimeError((tree.root() / "missing.jpg").string(), "failed to load texture image!");
    // The content begins with the real eight-byte PNG signature, so the file passes for a PNG at
    // first and fails only in what follows.
    expectRuntimeError(tree.write("corrupt.png", "\x89PNG\r\n\x1a\n not really a png").string(),
                       "failed to load texture image!");
    expectRuntimeError(tree.write("empty.jpg", "").string(), "failed to load texture image!");
}

TEST(TextureErrors, TransitionsOtherThanTheUploadsTwoAreRefused)
{
    TextureUploadContext noDevice;
    try {
        noDevice.transitionImageLayout(VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED,
                                       VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        // Reached only when nothing was raised. std::invalid_argument is a logic_error, so the
        // std::runtime_error handler used for load errors would not catch it.
        FAIL() << "nothing raised";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unsupported layout transition!");
    }
}

} // namespace
