// The committed shaders fit the pipelines the game builds: glslang compiles them with the game's
// settings, and their interfaces match the shared vertex layout and descriptor set layout.
#include <set>

#include <gtest/gtest.h>

#include "GameAssets.h"
#include "GlslPairLink.h"
#include "KstGlslCompiler.h"
#include "KstSpirvChecks.h"
#include "KstSpirvReflection.h"

namespace {

using kst::SpirvReflection;

// Byte offsets of the 288-byte uniform block at binding 0.
const std::vector<uint32_t> uniformBlockOffsets = {0, 64, 80, 96, 112, 176, 240, 256, 260, 264, 268, 272, 276, 280, 284};

// Vertex layout: location -> components (positions, normals, texture coordinates, R32G32 tangents).
const std::map<uint32_t, uint32_t> vertexLayout = {{0, 3}, {1, 3}, {2, 2}, {3, 2}};

// The name is the file stem of both stages: "normal" stands for normal.vert and normal.frag.
struct ShaderPair {
    std::string name;
    std::set<uint32_t> writtenBindings; // what every set drawn with this pipeline holds
};

// Bindings differ between pairs, so each pair is checked against its own set. The sets of "normal"
// hold no binding 3, so a declaration of binding 3 in normal.frag fails, while the same
// declaration in specular.frag passes.
const std::vector<ShaderPair> shaderPairs = {
    {"hud", {0, 1}},
    {"normal", {0, 1, 2, 4}},
    {"specular", {0, 1, 2, 3, 4}},
    {"normal_height", {0, 1, 2, 3, 4}},
};

// Stricter than the pipeline's own check: every declared resource counts, read or not.
void expectFitsDescriptorLayout(const SpirvReflection& shader, const std::set<uint32_t>& writtenBindings)
{
    // Walks what the shader declares, so a binding that the sets hold but the shader leaves out is
    // accepted. Callers that need a binding to be present must check for it themselves.
    for (const auto& [setAndBinding, descriptor] : shader.descriptors) {
        const auto [set, binding] = setAndBinding;
        EXPECT_EQ(set, 0u) << "binding " << binding;
        EXPECT_TRUE(writtenBindings.count(binding)) << "reads binding " << binding << ", which its sets leave unwritten";
        if (binding == 0) {
            EXPECT_EQ(descriptor.type, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER);
            // The whole list is compared, so a missing, added or moved member fails, even when the
            // others keep their offsets.
            EXPECT_EQ(descriptor.memberOffsets, uniformBlockOffsets);
        } else {
            EXPECT_EQ(descriptor.type, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER) << "binding " << binding;
        }
    }
}

// Checks the inputs the shader declares against the vertex layout. A shader may use fewer
// locations than the layout offers, so no inputs at all also passes.
void expectVertexInputsFitLayout(const SpirvReflection& shader)
{
    for (const auto& [location, type] : shader.inputs) {
        const auto expected = vertexLayout.find(location);
        if (expected == vertexLayout.end()) {
            ADD_FAILURE() << "input location " << location << " has no vertex buffer";
            // There is no layout entry to compare with here, and reading expected->second below
            // would dereference the end iterator.
            continue;
        }
        EXPECT_EQ(type.scalar, kst::SpirvValueType::Scalar::Float) << "input location " << location;
        // The count must be equal, not just large enough: a vec3 at location 2 fails, because the
        // layout supplies two components there.
        EXPECT_EQ(type.components, expected->second) << "input location " << location;
    }
}

void expectEntryPoint(const SpirvReflection& shader, uint32_t executionModel)
{
    // The assertion keeps entryPoints[0] from being read on an empty list. In a helper it leaves
    // only the helper, so the calling test goes on with its other checks.
    ASSERT_EQ(shader.entryPoints.size(), 1u);
    EXPECT_EQ(shader.entryPoints[0].executionModel, executionModel);
    EXPECT_EQ(shader.entryPoints[0].name, "main");
}

// One stage through the framework's compiler, as the game builds its pipelines; empty on failure
// (the framework prints the report).
std::vector<uint32_t> compileLikeTheGame(const std::filesystem::path& path, glslang_stage_t stage)
{
    // Done ahead of every compile, so a test that compiles shaders does not depend on another test
    // having run before it.
    initializeGlslangForTests();
    return kst::compileGlslToSpirv(readFileText(path), path.string(), stage);
}

TEST(ShaderAssets, EachPairIsGlsl450WithoutIncludes)
{
    for (const ShaderPair& pair : shaderPairs) {
        for (const char* extension : {".vert", ".frag"}) {
            const auto path = shadersDir / (pair.name + extension);
            SCOPED_TRACE(path.string());
            const std::string source = readFileText(path);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test. The newline belongs to the match, so "#version 450 core" fails.
            EXPECT_EQ(source.rfind("#version 450\n", 0), 0u) << "first line is not #version 450";
            // This is a plain text search, so the word fails the test even inside a comment.
            EXPECT_EQ(source.find("#include"), std::string::npos);
        }
    }
}

TEST(ShaderAssets, EachPairCompilesAndLinksWithTheGamesSettings)
{
    for (const ShaderPair& pair : shaderPairs) {
        SCOPED_TRACE(pair.name);
        const auto vertexPath = shadersDir / (pair.name + ".vert");
        const auto fragmentPath = shadersDir / (pair.name + ".frag");
        // Each stage is compiled by itself first, so a failure here points at one file, while a
        // failure of the link below concerns the two together.
        EXPECT_FALSE(compileLikeTheGame(vertexPath, GLSLANG_STAGE_VERTEX).empty());
        EXPECT_FALSE(compileLikeTheGame(fragmentPath, GLSLANG_STAGE_FRAGMENT).empty());
        // The link starts again from the source texts, not from the SPIR-V compiled above.
        const GlslLinkResult linked = linkGlslPair(readFileText(vertexPath), readFileText(fragmentPath));
        EXPECT_TRUE(linked.succeeded) << linked.log;
    }
}

TEST(ShaderAssets, EachPairMatchesTheVertexLayoutTheDescriptorSetsAndEachOther)
{
    for (const ShaderPair& pair : shaderPairs) {
        SCOPED_TRACE(pair.name);
        const std::vector<uint32_t> vertex = compileLikeTheGame(shadersDir / (pair.name + ".vert"), GLSLANG_STAGE_VERTEX);
        const std::vector<uint32_t> fragment = compileLikeTheGame(shadersDir / (pair.name + ".frag"), GLSLANG_STAGE_FRAGMENT);
        const SpirvReflection vertexInterface = kst::reflectSpirv(vertex);
        const SpirvReflection fragmentInterface = kst::reflectSpirv(fragment);
        // Stops the test before the checks below run on an interface that was not parsed. As it
        // leaves the whole test, the pairs after this one are not looked at.
        ASSERT_TRUE(vertexInterface.parsed && fragmentInterface.parsed) << "a stage does not compile";

        expectEntryPoint(vertexInterface, kst::spirvVertexModel);
        expectEntryPoint(fragmentInterface, kst::spirvFragmentModel);
        expectVertexInputsFitLayout(vertexInterface);
        // expectFitsDescriptorLayout accepts a shader without any bindings, so the presence of the
        // uniform block needs its own check.
        EXPECT_TRUE(vertexInterface.descriptors.count({0, 0})) << "the vertex shader does not read the uniform block";
        // The vertex stage is held to binding 0 alone, even for pairs whose sets hold textures
        // too; a sampler in a vertex shader fails here.
        expectFitsDescriptorLayout(vertexInterface, {0});
        expectFitsDescriptorLayout(fragmentInterface, pair.writtenBindings);
        for (const std::string& problem :
             kst::stageInterfaceProblems(vertexInterface, pair.name + ".vert", fragmentInterface, pair.name + ".frag"))
            ADD_FAILURE() << problem;
    }
}

TEST(ShaderAssets, ShadowShaderIsValidVulkanSpirvForTheShadowPipeline)
{
    const std::vector<uint8_t> bytes = readFileBytes(shadowShaderPath);
    ASSERT_FALSE(bytes.empty()) << "missing or empty " << shadowShaderPath;
    // SPIR-V is a stream of 32-bit words, so a file with a remainder is cut or damaged. This is
    // checked on the bytes before the file is read again as words.
    ASSERT_EQ(bytes.size() % 4, 0u);
    const std::vector<uint32_t> words = readFileWords(shadowShaderPath);
    // An empty string means that no problem was found; otherwise the failure shows the text.
    EXPECT_EQ(kst::vertexSpirvProblem(words), "");

    const SpirvReflection shader = kst::reflectSpirv(words);
    ASSERT_TRUE(shader.parsed);
    expectEntryPoint(shader, kst::spirvVertexModel);
    expectVertexInputsFitLayout(shader);
    // The layout check above also passes for a shader that reads no inputs, so location 0 is asked
    // for separately.
    EXPECT_EQ(shader.inputs.count(0), 1u) << "positions are not read";
    EXPECT_TRUE(shader.descriptors.count({0, 0})) << "the uniform block is not read";
    expectFitsDescriptorLayout(shader, {0});
}

} // namespace
