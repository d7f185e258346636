// JPG and PNG files that cannot become textures fail before any Vulkan object exists, so a context without
// handles shows that no Vulkan call is made.
#include <sys/stat.h>

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "KstLog.h"
#include "TempTree.h"
#include "ImageView/TextureUploadContext.h"

namespace {

// The load error, with a detail for the run's last line that names the file and the cause.
void expectLoadError(const std::string& path, const std::string& cause)
{
    TextureUploadContext noDevice;
    Texture texture;
    try {
        noDevice.createTexture(path, &texture);
        FAIL() << "nothing raised for " << path;
    } catch (const kst::ErrorWithDetail& error) {
        EXPECT_STREQ(error.what(), "failed to load texture image!") << path;
        EXPECT_EQ(error.detail(), "The file " + path + " " + cause);
    }
    EXPECT_EQ(texture.image, VK_NULL_HANDLE);
    EXPECT_EQ(texture.memory, VK_NULL_HANDLE);
}

TEST(TextureErrors, UnreadableFilesRaiseTheLoadErrorNamingTheFile)
{
    TempTree tree;
    const std::string notAFile = "does not exist or is not a regular file";
    expectLoadError((tree.root() / "missing.jpg").string(), notAFile);
    expectLoadError(tree.folder("folder.png").string(), notAFile);
    const std::string fifo = (tree.root() / "fifo.jpg").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    expectLoadError(fifo, notAFile) /* a FIFO opened would block for ever */;
    expectLoadError(tree.write("corrupt.png", "\x89PNG\r\n\x1a\n not really a png").string(),
                    "is not a JPG or PNG image that can be decoded (unknown image type)");
    expectLoadError(tree.write("empty.jpg", "").string(),
                    "is not a JPG or PNG image that can be decoded (unknown image type)");
}

TEST(TextureErrors, TransitionsOtherThanTheUploadsTwoAreRefused)
{
    TextureUploadContext noDevice;
    try {
        noDevice.transitionImageLayout(VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED,
                                       VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
        FAIL() << "nothing raised";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unsupported layout transition!");
    }
}

} // namespace
