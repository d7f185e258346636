#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GameLogic/Run/GamePipelines.h"
#include "KstGlslCompiler.h"
#include "KstSpirvChecks.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "PathUtils/PathUtils.h"
#include "VulkanTestFixture.h"

namespace {

// The log lines of every build would drown the figures.
struct QuietStdout {
    QuietStdout() : previous(std::cout.rdbuf(sink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(previous); }
    std::ostringstream sink;
    std::streambuf* previous;
};

struct ShaderSource {
    std::string glsl;
    glslang_stage_t stage;
};

std::vector<ShaderSource> gameShaderSources()
{
    std::vector<ShaderSource> sources;
    for (const char* name : {"hud", "normal", "normal_height", "specular"})
        for (const auto& [extension, stage] : {std::pair{".vert", GLSLANG_STAGE_VERTEX}, {".frag", GLSLANG_STAGE_FRAGMENT}}) {
            std::ifstream file(findShaderFilePath(std::string("assets/shaders_vk/") + name + extension));
            sources.push_back({{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}, stage});
        }
    return sources;
}

// glslang alone: the eight game shaders to SPIR-V.
void compileTheEightShaders(benchmark::State& state)
{
    const std::vector<ShaderSource> sources = gameShaderSources();
    for (auto _ : state)
        for (const ShaderSource& source : sources)
            benchmark::DoNotOptimize(kst::compileGlslToSpirv(source.glsl, "bench", source.stage));
}
BENCHMARK(compileTheEightShaders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The check every pipeline build adds to its compile: the eight stages reflected, each against the shared
// layout, and each fragment stage against its vertex stage.
void checkTheFourPairs(benchmark::State& state)
{
    const QuietStdout quiet;
    const std::vector<ShaderSource> sources = gameShaderSources();
    std::vector<std::vector<uint32_t>> words;
    for (const ShaderSource& source : sources)
        words.push_back(kst::compileGlslToSpirv(source.glsl, "bench", source.stage));
    const std::vector<VkDescriptorSetLayoutBinding> layout = sharedDescriptorSetLayoutBindings();
    for (auto _ : state)
        for (size_t pair = 0; pair + 1 < words.size(); pair += 2) {
            const kst::SpirvReflection vertex = kst::reflectSpirv(words[pair]);
            const kst::SpirvReflection fragment = kst::reflectSpirv(words[pair + 1]);
            benchmark::DoNotOptimize(kst::layoutProblems(vertex, "vertex", VK_SHADER_STAGE_VERTEX_BIT, layout));
            benchmark::DoNotOptimize(kst::layoutProblems(fragment, "fragment", VK_SHADER_STAGE_FRAGMENT_BIT, layout));
            benchmark::DoNotOptimize(kst::stageInterfaceProblems(vertex, "vertex", fragment, "fragment"));
        }
}
BENCHMARK(checkTheFourPairs)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the shadow map adds to its start: vertShadow.spv validated and its entry point found.
void validateTheShadowShader(benchmark::State& state)
{
    std::ifstream file("assets/shaders_vk/vertShadow.spv", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<uint32_t> words(bytes.size() / 4);
    std::copy_n(bytes.data(), words.size() * 4, reinterpret_cast<char*>(words.data()));
    for (auto _ : state)
        benchmark::DoNotOptimize(kst::vertexSpirvProblem(words));
    if (!kst::vertexSpirvProblem(words).empty())
        state.SkipWithError("vertShadow.spv does not pass the check (run from the repository root)");
}
BENCHMARK(validateTheShadowShader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What the world set-up pays: reading, compiling and building the four pipelines.
void createTheFourPipelines(benchmark::State& state)
{
    const QuietStdout quiet;
    for (auto _ : state) {
        const GamePipelines pipelines = createGamePipelines();
        state.PauseTiming();
        destroyGamePipelines(pipelines);
        state.ResumeTiming();
    }
}
BENCHMARK(createTheFourPipelines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // One window, bring-up and framework for the whole run, as the game has.
    const VulkanTestContext vulkan;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
