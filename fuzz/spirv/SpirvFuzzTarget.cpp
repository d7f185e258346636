// libFuzzer entry: every input, taken as SPIR-V words, goes through the checks that words from a file take
// (the validator, then the reflection) and through the reflection alone, as the framework's callers may use
// it on words nobody validated; the problems of the result against the shared layout and between two stages
// are worded as well. Nothing may read past the words, loop for ever or crash.
#include "KstSpirvChecks.h"
#include "KstSpirvReflection.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const std::vector<VkDescriptorSetLayoutBinding> sharedLayout = {
    {0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
    {4, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint32_t> words(size / 4);
    if (!words.empty())
        std::memcpy(words.data(), data, words.size() * 4);

    kst::vertexSpirvProblem(words);
    const kst::SpirvReflection reflection = kst::reflectSpirv(words);
    kst::layoutProblems(reflection, "fuzz", VK_SHADER_STAGE_FRAGMENT_BIT, sharedLayout);
    kst::stageInterfaceProblems(reflection, "fuzz", reflection, "fuzz");
    for (const auto& [location, type] : reflection.inputs)
        kst::glslTypeName(type);
    return 0;
}
