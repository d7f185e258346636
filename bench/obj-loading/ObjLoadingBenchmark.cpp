// SceneObject::loadModel on generated OBJ files of growing size: a grid of quads, faces of as many corners as
// the loader takes (convex, and collinear, where tinyobjloader's ear clipping searches longest), and one face of
// far more corners, which is refused. The time per byte stays the same as the files grow.
#include <cmath>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "geometry/ObjFileReading.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "QuietOutput.h"
#include "TempTree.h"

namespace {

// A square grid of about `quads` quads, each corner with a position, a texture coordinate and the one normal.
std::string gridOfQuads(int quads)
{
    const int side = static_cast<int>(std::sqrt(quads)) + 1;
    std::string text;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x)
            text += "v " + std::to_string(x) + " " + std::to_string(y) + " 0\nvt " + std::to_string(x % 2) + " " +
                    std::to_string(y % 2) + "\n";
    text += "vn 0 0 1\n";
    for (int q = 0; q < quads; ++q) {
        const int first = (q / side) * (side + 1) + q % side + 1;
        text += "f";
        for (const int corner : {first, first + 1, first + side + 2, first + side + 1})
            text += " " + std::to_string(corner) + "/" + std::to_string(corner) + "/1";
        text += "\n";
    }
    return text;
}

// `faces` faces of `corners` corners each, over one ring of vertices: a circle, or points on a line.
std::string facesOf(int faces, int corners, bool collinear)
{
    std::string text;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * M_PI * i / corners;
        text += collinear ? "v " + std::to_string(i) + " 0 0\n"
                          : "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
    }
    for (int f = 0; f < faces; ++f) {
        text += "f";
        for (int i = 1; i <= corners; ++i)
            text += " " + std::to_string(i);
        text += "\n";
    }
    return text;
}

void loadFile(benchmark::State& state, const std::string& text, bool expectLoaded)
{
    const TempTree scratch;
    const std::filesystem::path path = scratch.write("bench.obj", text);
    QuietOutput quiet;
    for (auto _ : state) {
        SceneObject object(VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE, VK_NULL_HANDLE);
        if (object.loadModel(path.c_str()) != expectLoaded) {
            state.SkipWithError("the file did not load as expected");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

void BM_GridOfQuads(benchmark::State& state)
{
    loadFile(state, gridOfQuads(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_GridOfQuads)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConvexFacesOfTheMostCorners(benchmark::State& state)
{
    loadFile(state, facesOf(static_cast<int>(state.range(0)), maxFaceCorners, false), true);
}
BENCHMARK(BM_ConvexFacesOfTheMostCorners)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CollinearFacesOfTheMostCorners(benchmark::State& state)
{
    loadFile(state, facesOf(static_cast<int>(state.range(0)), maxFaceCorners, true), true);
}
BENCHMARK(BM_CollinearFacesOfTheMostCorners)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Refused before tinyobjloader reads it: a face of a million corners took hours to triangulate.
void BM_OneFaceOfAMillionCorners(benchmark::State& state)
{
    loadFile(state, facesOf(1, 1000000, false), false);
}
BENCHMARK(BM_OneFaceOfAMillionCorners)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
