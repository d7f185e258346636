/*
 * Builds GLSL texts for the pipeline tests by pasting numbers into fixed sources, and writes such
 * texts to files for the tests that reload them.
 */
#include "TestShaders.h"

#include <fstream>
#include <stdexcept>

std::string coveringTriangleVertexGlsl(float depth)
{
    // Three vertices without a vertex buffer reach (-1, -1), (3, -1) and (-1, 3), which encloses
    // the viewport.
    return "#version 450\n"
           "void main()\n"
           "{\n"
           "    vec2 corner = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);\n"
           "    gl_Position = vec4(corner * 2.0 - 1.0, " +
           std::to_string(depth) + ", 1.0);\n}\n";
}

std::string solidColorFragmentGlsl(float red, float green, float blue, float alpha)
{
    // std::to_string writes six decimals, so 1 arrives as 1.000000, a GLSL float.
    return "#version 450\n"
           "layout(location = 0) out vec4 colour;\n"
           "void main()\n"
           "{\n"
           "    colour = vec4(" +
           std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) + ", " +
           std::to_string(alpha) + ");\n}\n";
}

const char* const unterminatedIfGlsl = "#version 450\n#if 1\nvoid main() {}\n";
const char* const syntaxErrorGlsl = "#version 450\nvoid main() { float broken = ; }\n";
const char* const noEntryPointGlsl = "#version 450\nfloat half_of(float value) { return value * 0.5; }\n";

void writeTextFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::trunc);
    file << text;
    // A failed open leaves the stream failed, so this one check covers opening as well as writing.
    if (!file)
        throw std::runtime_error("could not write " + path.string());
}
