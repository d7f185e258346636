#pragma once
// What a SPIR-V module shows to a pipeline: its entry points, its located inputs and outputs, the descriptors
// it declares (and whether its code reads them) and whether its code uses push constants. The module is read
// with the SPIRV-Tools parser; words from a file are validated first (KstSpirvChecks.h).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <vulkan/vulkan.h>

namespace kst {

// The type of one located input or output, as far as stages have to agree on it.
struct SpirvValueType {
    enum class Scalar { Float, SignedInt, UnsignedInt, Bool, Other };
    Scalar scalar = Scalar::Other;
    uint32_t width = 0;       // bits of one scalar
    uint32_t components = 0;  // 1 for a scalar, else the vector's size
    uint32_t columns = 1;     // matrices: the number of column vectors
    uint32_t arrayLength = 1; // arrays: the number of elements (all dimensions together)

    bool operator==(const SpirvValueType& other) const;
    bool operator!=(const SpirvValueType& other) const { return !(*this == other); }
};

// The type as GLSL writes it: "vec3", "ivec2", "mat4", "float[2]".
std::string glslTypeName(const SpirvValueType& type);

struct SpirvDescriptor {
    VkDescriptorType type = VK_DESCRIPTOR_TYPE_MAX_ENUM; // MAX_ENUM: a resource no descriptor type holds
    uint32_t count = 1;                                  // array length; 0 for an array without a size
    bool staticallyUsed = false;                         // the module's code refers to it
    std::vector<uint32_t> memberOffsets;                 // buffer blocks: the byte offset of each member
};

struct SpirvEntryPoint {
    uint32_t executionModel = 0; // 0 vertex, 4 fragment (the SPIR-V execution model)
    std::string name;
};

struct SpirvReflection {
    bool parsed = false; // false: the words are no SPIR-V module the parser could read, the rest is empty
    std::vector<SpirvEntryPoint> entryPoints;
    std::map<uint32_t, SpirvValueType> inputs;  // location -> type; built-ins have no location and are left out
    std::map<uint32_t, SpirvValueType> outputs; // the same for outputs
    std::map<std::pair<uint32_t, uint32_t>, SpirvDescriptor> descriptors; // (set, binding) -> descriptor
    bool usesPushConstants = false;
};

constexpr uint32_t spirvMagicNumber = 0x07230203;
constexpr uint32_t spirvVertexModel = 0;
constexpr uint32_t spirvFragmentModel = 4;

SpirvReflection reflectSpirv(const std::vector<uint32_t>& words);

} // namespace kst
