#pragma once
// Links a vertex and a fragment shader into one glslang program, with the game's compile settings,
// so that glslang also checks the two stages against each other. The game itself compiles each
// stage on its own through the framework's compileGlslToSpirv.
#include <string>

// glslang's process-wide state, which the framework sets up in kstInitFramework; once per test run.
void initializeGlslangForTests();

struct GlslLinkResult {
    bool succeeded = false;
    std::string log; // which step failed, with glslang's logs
};

GlslLinkResult linkGlslPair(const std::string& vertexSource, const std::string& fragmentSource);
