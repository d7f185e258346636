#pragma once
// Compiles GLSL with glslang's C interface and the game's settings: client Vulkan 1.1, target SPIR-V
// 1.3, default version 100, glslang's default resource limits.
#include <cstdint>
#include <string>
#include <vector>

#include <glslang/Include/glslang_c_interface.h>

struct GlslCompilation {
    bool succeeded = false;
    std::string log; // glslang's info and debug logs when a step failed
    std::vector<uint32_t> spirv;
};

// One stage on its own, as the game builds each shader module.
GlslCompilation compileGlslStage(glslang_stage_t stage, const std::string& source);

// A vertex and a fragment shader linked into one program, so that glslang also checks them together.
GlslCompilation linkGlslPair(const std::string& vertexSource, const std::string& fragmentSource);
