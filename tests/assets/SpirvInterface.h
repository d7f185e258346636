#pragma once
// What a SPIR-V module shows to the pipeline: entry points, located inputs and outputs, descriptor
// bindings and the member offsets of its uniform blocks. Enough to check shaders against the game's
// vertex layout and descriptor set layout.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class SpirvResourceKind { UniformBlock, CombinedImageSampler, Other };

struct SpirvResource {
    SpirvResourceKind kind = SpirvResourceKind::Other;
    std::vector<uint32_t> memberOffsets; // uniform blocks only, in member order
};

struct SpirvInterface {
    bool wellFormed = false; // header and instruction lengths add up
    std::vector<std::pair<uint32_t, std::string>> entryPoints; // execution model, name
    std::map<uint32_t, uint32_t> inputs;  // location -> components (0 when not a scalar or vector)
    std::map<uint32_t, uint32_t> outputs; // the same for outputs
    std::map<std::pair<uint32_t, uint32_t>, SpirvResource> resources; // (set, binding) -> resource
};

constexpr uint32_t spirvMagic = 0x07230203;
constexpr uint32_t spirvVertexModel = 0;
constexpr uint32_t spirvFragmentModel = 4;

SpirvInterface readSpirvInterface(const std::vector<uint32_t>& words);
