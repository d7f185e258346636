/*
 * Turns mismatches between shaders and a pipeline into readable sentences. Raw words pass through
 * the SPIRV-Tools validator first and only then through reflectSpirv, to look for a usable entry
 * point. The layout and stage checks start from finished reflections instead, and compare them
 * with the bindings or with each other. An empty string or list means that no problem was found.
 * The helpers in the unnamed namespace hold the compatibility rules and the wording.
 */
#include "KstSpirvChecks.h"

#include <algorithm>
#include <iterator>
#include <map>

#include <spirv-tools/libspirv.hpp>

namespace kst {

namespace {

// The texts carry their own article because they are put straight after "as" or "holds" in a
// sentence. Reflection leaves a resource it cannot map at VK_DESCRIPTOR_TYPE_MAX_ENUM, which is
// not in the table and so gets the fallback text.
std::string descriptorTypeName(VkDescriptorType type)
{
    static const std::map<VkDescriptorType, const char*> names = {
        {VK_DESCRIPTOR_TYPE_SAMPLER, "a sampler"},
        {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, "a combined image sampler"},
        {VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, "a sampled image"},
        {VK_DESCRIPTOR_TYPE_STORAGE_IMAGE, "a storage image"},
        {VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER, "a uniform texel buffer"},
        {VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER, "a storage texel buffer"},
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, "a uniform buffer"},
        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, "a storage buffer"},
        {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC, "a dynamic uniform buffer"},
        {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, "a dynamic storage buffer"},
        {VK_DESCRIPTOR_TYPE_INPUT_ATTACHMENT, "an input attachment"},
        {VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR, "an acceleration structure"},
    };
    const auto name = names.find(type);
    return name == names.end() ? "a resource that no descriptor holds" : name->second;
}

// The layout's descriptor types that a shader resource of this type may be read through.
bool layoutTypeServes(VkDescriptorType layoutType, VkDescriptorType shaderType)
{
    if (layoutType == shaderType)
        return true;
    // The rule runs one way. A separate sampled image or sampler in the shader may use a combined
    // image sampler binding, but a combined one in the shader reaches the default case and is
    // refused on a binding that holds only one half.
    switch (shaderType) {
    case VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER:
        return layoutType == VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC ||
               layoutType == VK_DESCRIPTOR_TYPE_INLINE_UNIFORM_BLOCK;
    case VK_DESCRIPTOR_TYPE_STORAGE_BUFFER:
        return layoutType == VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC;
    case VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE:
    case VK_DESCRIPTOR_TYPE_SAMPLER:
        return layoutType == VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
    default:
        return false;
    }
}

// Names are joined in table order, and the count picks both the separator and the plural: the
// vertex and fragment bits give "vertex and fragment stages", the fragment bit alone gives
// "fragment stage". Bits outside the table are ignored, so a mask made only of those reads "no
// stage".
std::string stageNames(VkShaderStageFlags stages)
{
    static const std::pair<VkShaderStageFlagBits, const char*> names[] = {
        {VK_SHADER_STAGE_VERTEX_BIT, "vertex"},
        {VK_SHADER_STAGE_TESSELLATION_CONTROL_BIT, "tessellation control"},
        {VK_SHADER_STAGE_TESSELLATION_EVALUATION_BIT, "tessellation evaluation"},
        {VK_SHADER_STAGE_GEOMETRY_BIT, "geometry"},
        {VK_SHADER_STAGE_FRAGMENT_BIT, "fragment"},
        {VK_SHADER_STAGE_COMPUTE_BIT, "compute"},
    };
    std::string text;
    int count = 0;
    for (const auto& [bit, name] : names)
        if ((stages & bit) != 0) {
            text += (count++ == 0 ? "" : " and ") + std::string(name);
        }
    return count == 0 ? "no stage" : text + (count == 1 ? " stage" : " stages");
}

const char* executionModelName(uint32_t model)
{
    // Indexed by the SPIR-V execution model, so the order must stay as it is: 0 is vertex, 4 is
    // fragment, 5 is compute. These are plain numbers, unlike the Vulkan stage bits in stageNames.
    static const char* const names[] = {"vertex",   "tessellation control", "tessellation evaluation",
                                        "geometry", "fragment",             "compute"};
    return model < std::size(names) ? names[model] : "non-graphics";
}

std::string bindingList(const std::vector<VkDescriptorSetLayoutBinding>& layout)
{
    std::string text;
    for (const VkDescriptorSetLayoutBinding& binding : layout)
        text += (text.empty() ? "" : ", ") + std::to_string(binding.binding);
    return text.empty() ? "none" : text;
}

// Reports the first mismatch only, so the order of the tests matters: set, binding, type, stage,
// then count. The later tests read the matched binding and are valid only once the search has
// found one. An empty string means that the descriptor fits.
std::string problemOfDescriptor(uint32_t set, uint32_t binding, const SpirvDescriptor& descriptor,
                                const std::string& reader, VkShaderStageFlagBits stage,
                                const std::vector<VkDescriptorSetLayoutBinding>& layout)
{
    const std::string where = "binding " + std::to_string(binding);
    if (set != 0)
        return reader + " reads descriptor set " + std::to_string(set) + " " + where +
               ", but the pipeline has descriptor set 0 only.";
    const auto match = std::find_if(layout.begin(), layout.end(), [binding](const VkDescriptorSetLayoutBinding& b) {
        return b.binding == binding;
    });
    if (match == layout.end())
        return reader + " reads " + where + ", which the pipeline's layout does not have (its bindings: " +
               bindingList(layout) + ").";
    if (!layoutTypeServes(match->descriptorType, descriptor.type))
        return reader + " reads " + where + " as " + descriptorTypeName(descriptor.type) +
               ", but the pipeline's layout holds " + descriptorTypeName(match->descriptorType) + " there.";
    if ((match->stageFlags & stage) == 0)
        return reader + " reads " + where + " in the " + stageNames(stage) + ", but the pipeline's layout gives " +
               where + " to the " + stageNames(match->stageFlags) + " only.";
    // A count of 0 stands for an array whose length is unknown, which cannot be compared and is
    // refused whatever the layout holds. Otherwise the layout may hold more than the shader
    // declares: 2 against 4 passes, 4 against 2 is reported.
    if (descriptor.count == 0 || descriptor.count > match->descriptorCount)
        return reader + " reads " +
               (descriptor.count == 0 ? std::string("an array of unknown size")
                                      : std::to_string(descriptor.count) + " descriptors") +
               " at " + where + ", but the pipeline's layout holds " + std::to_string(match->descriptorCount) +
               " there.";
    return {};
}

} // namespace

std::string vertexSpirvProblem(const std::vector<uint32_t>& words)
{
    spvtools::SpirvTools validator(SPV_ENV_VULKAN_1_1);
    std::string firstError;
    // Lower levels are more severe, so the comparison keeps errors and worse and drops warnings
    // and information. The lambda writes to a local by reference, which works because the
    // validator is used only within this function.
    validator.SetMessageConsumer([&firstError](spv_message_level_t level, const char*, const spv_position_t&,
                                               const char* message) {
        // The first line only: further lines quote the instruction in SPIR-V assembly.
        if (firstError.empty() && level <= SPV_MSG_ERROR)
            firstError = std::string(message).substr(0, std::string(message).find('\n'));
    });
    if (!validator.Validate(words))
        return "is not valid SPIR-V for Vulkan 1.1: " + (firstError.empty() ? "the validator refused it" : firstError);

    // Reflection reads instruction words by fixed position, so it comes after validation has
    // accepted the module.
    const SpirvReflection reflection = reflectSpirv(words);
    std::string found;
    // One module can hold several entry points, so the search goes on until a vertex one named
    // "main" turns up. The others are collected for the message, for example: a fragment shader
    // named "main".
    for (const SpirvEntryPoint& entryPoint : reflection.entryPoints) {
        if (entryPoint.executionModel == spirvVertexModel && entryPoint.name == "main")
            return {};
        found += std::string(found.empty() ? "" : ", ") + "a " + executionModelName(entryPoint.executionModel) +
                 " shader named \"" + entryPoint.name + "\"";
    }
    return "holds no vertex shader with the entry point \"main\" (it holds " + (found.empty() ? "none" : found) +
           ").";
}

std::vector<std::string> layoutProblems(const SpirvReflection& shader, const std::string& shaderName,
                                        VkShaderStageFlagBits stage,
                                        const std::vector<VkDescriptorSetLayoutBinding>& layout)
{
    const std::string reader = "The shader[" + shaderName + "]";
    std::vector<std::string> problems;
    // The map is ordered by set and then binding, which keeps the order of the messages stable
    // between runs. A descriptor that is declared but not referred to by the code needs no place
    // in the layout, so it is skipped.
    for (const auto& [setAndBinding, descriptor] : shader.descriptors) {
        if (!descriptor.staticallyUsed)
            continue;
        std::string problem =
            problemOfDescriptor(setAndBinding.first, setAndBinding.second, descriptor, reader, stage, layout);
        if (!problem.empty())
            problems.push_back(std::move(problem));
    }
    // Any use is a problem here, because the layout being checked against has no push constant
    // range at all.
    if (shader.usesPushConstants)
        problems.push_back(reader + " uses push constants, which the pipeline's layout does not have.");
    return problems;
}

// Walks the fragment inputs only, so a vertex output that nobody reads is accepted. Types must be
// equal in every field: a vec3 input fed by a vec4 output is reported. An input counts as soon as
// it is declared, whether or not the fragment code refers to it.
std::vector<std::string> stageInterfaceProblems(const SpirvReflection& vertex, const std::string& vertexName,
                                                const SpirvReflection& fragment, const std::string& fragmentName)
{
    std::vector<std::string> problems;
    for (const auto& [location, type] : fragment.inputs) {
        const std::string reader =
            "The fragment shader[" + fragmentName + "] reads input location " + std::to_string(location);
        const auto written = vertex.outputs.find(location);
        if (written == vertex.outputs.end())
            problems.push_back(reader + " (" + glslTypeName(type) + "), which the vertex shader[" + vertexName +
                               "] does not write.");
        else if (written->second != type)
            problems.push_back(reader + " as " + glslTypeName(type) + ", but the vertex shader[" + vertexName +
                               "] writes it as " + glslTypeName(written->second) + ".");
    }
    return problems;
}

} // namespace kst
