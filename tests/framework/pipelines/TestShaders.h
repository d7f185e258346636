#pragma once
// GLSL written for the pipeline tests: a triangle that covers the whole viewport and a one-colour
// fragment shader, plus texts that fail each step of the compilation.
#include <filesystem>
#include <string>

// The covering triangle at the given depth (0 near, 1 far); no vertex input.
std::string coveringTriangleVertexGlsl(float depth = 0.5f);
// Writes the given colour to location 0.
std::string solidColorFragmentGlsl(float red, float green, float blue, float alpha = 1.0f);

// Fails in the preprocessor: an #if without its #endif.
extern const char* const unterminatedIfGlsl;
// Fails in the parser.
extern const char* const syntaxErrorGlsl;
// Parses but does not link: no main().
extern const char* const noEntryPointGlsl;

// Writes text to path, replacing what was there.
void writeTextFile(const std::filesystem::path& path, const std::string& text);
