// Regenerating the assets reproduces the committed files, and nothing goes missing: byte for byte, except
// that SPIR-V is compared in its canonical form, since glslang releases order the decorations differently.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "GameAssets.h"
#include "SpirvCanonicalForm.h"
#include "TempTree.h"

namespace {

// Paths relative to root of every regular file below it.
std::set<std::filesystem::path> filesBelow(const std::filesystem::path& root)
{
    std::set<std::filesystem::path> files;
    if (!std::filesystem::is_directory(root)) {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.insert(std::filesystem::relative(entry.path(), root));
        }
    }
    return files;
}

// The committed files that the generator makes: meshes, textures and the shadow shader.
std::set<std::filesystem::path> committedGeneratedFiles()
{
    std::set<std::filesystem::path> files;
    for (const char* folder : {"meshes", "textures"}) {
        for (const auto& file : filesBelow(assetsDir / folder)) {
            files.insert(std::filesystem::path(folder) / file);
        }
    }
    files.insert(std::filesystem::relative(shadowShaderPath, assetsDir));
    return files;
}

bool sameContents(const std::filesystem::path& generated, const std::filesystem::path& committed)
{
    if (generated.extension() == ".spv") {
        const std::vector<uint32_t> canonical = canonicalSpirv(readFileWords(generated));
        return !canonical.empty() && canonical == canonicalSpirv(readFileWords(committed));
    }
    return readFileBytes(generated) == readFileBytes(committed);
}

TEST(AssetRegeneration, GeneratorReproducesTheCommittedAssets)
{
    TempTree output;
    const std::string command =
        "tools/generate-assets.sh --assetgen '" ASSETGEN_PATH "' '" + output.root().string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::filesystem::path> generated = filesBelow(output.root());
    ASSERT_FALSE(generated.empty());
    for (const auto& file : generated) {
        SCOPED_TRACE(file.string());
        const auto committed = assetsDir / file;
        ASSERT_TRUE(std::filesystem::is_regular_file(committed)) << "generated but not committed";
        EXPECT_TRUE(sameContents(output.root() / file, committed)) << "differs from the committed file";
    }
    for (const auto& file : committedGeneratedFiles()) {
        EXPECT_TRUE(generated.count(file)) << file << " is committed but no longer generated";
    }
}

} // namespace
