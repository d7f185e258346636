#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "GameLogic/Run/GamePipelines.h"
#include "KstGlslCompiler.h"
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
            benchmark::DoNotOptimize(compileGlslToSpirv(source.glsl, "bench", source.stage));
}
BENCHMARK(compileTheEightShaders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
