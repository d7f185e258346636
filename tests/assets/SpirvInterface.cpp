/*
 * Extracts from a SPIR-V module what a pipeline has to match: entry points, located inputs and
 * outputs, and bound resources. A first pass over the instructions files types, decorations and
 * variables under their ids in a Module. A second pass takes each variable, follows its pointer
 * type to the real type and joins it with its decorations. wellFormed is set only at the very end,
 * so a result without it may be partly filled and must not be relied on.
 */
#include "SpirvInterface.h"

#include <set>

namespace {

// The SPIR-V opcodes, decorations and storage classes read here, with their numbers in the binary form.
enum Op : uint32_t {
    OpEntryPoint = 15,
    OpTypeInt = 21,
    OpTypeFloat = 22,
    OpTypeVector = 23,
    OpTypeSampledImage = 27,
    OpTypeStruct = 30,
    OpTypePointer = 32,
    OpVariable = 59,
    OpDecorate = 71,
    OpMemberDecorate = 72,
};
enum Decoration : uint32_t { Block = 2, Location = 30, Binding = 33, DescriptorSet = 34, Offset = 35 };
enum StorageClass : uint32_t { UniformConstant = 0, Input = 1, Uniform = 2, Output = 3 };

constexpr size_t headerWords = 5;

// Unpacks a SPIR-V string, four characters to a word with the lowest byte first: 0x6E69616D gives
// "main", and the zero byte in the next word ends it. The end bound stops the reading when no zero
// byte comes.
std::string literalString(const std::vector<uint32_t>& words, size_t first, size_t end)
{
    std::string text;
    for (size_t i = first; i < end; ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            const char c = static_cast<char>((words[i] >> (8 * byte)) & 0xFF);
            if (c == '\0') {
                return text;
            }
            text += c;
        }
    }
    return text;
}

// What the first pass collects. Types and variables are filed under their own id, decorations
// under the id they apply to, so the second pass can join them by lookup.
struct Module {
    std::map<uint32_t, uint32_t> scalarOrVectorComponents; // type id -> components
    std::set<uint32_t> sampledImageTypes;
    std::set<uint32_t> blockStructs;
    std::map<uint32_t, std::map<uint32_t, uint32_t>> memberOffsets; // struct -> member -> offset
    std::map<uint32_t, uint32_t> pointeeOfPointer;
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> variables; // id -> (pointer type, storage class)
    std::map<uint32_t, uint32_t> locations, bindings, descriptorSets;
};

// Classifies the type a variable points to. Array types are not collected, so an array of samplers
// stays Other.
SpirvResource resourceOfType(const Module& module, uint32_t type)
{
    SpirvResource resource;
    if (module.sampledImageTypes.count(type)) {
        resource.kind = SpirvResourceKind::CombinedImageSampler;
    } else if (module.blockStructs.count(type)) {
        resource.kind = SpirvResourceKind::UniformBlock;
        if (auto offsets = module.memberOffsets.find(type); offsets != module.memberOffsets.end()) {
            // The map is ordered by member index, so the offsets come out in member order,
            // whatever the order of the decorations.
            for (const auto& [member, offset] : offsets->second) {
                resource.memberOffsets.push_back(offset);
            }
        }
    }
    return resource;
}

} // namespace

SpirvInterface readSpirvInterface(const std::vector<uint32_t>& words)
{
    SpirvInterface result;
    if (words.size() < headerWords || words[0] != spirvMagic) {
        return result;
    }
    Module module;
    size_t at = headerWords;
    while (at < words.size()) {
        const uint32_t wordCount = words[at] >> 16;
        const uint32_t opcode = words[at] & 0xFFFF;
        if (wordCount == 0 || at + wordCount > words.size()) {
            return result;
        }
        // Operands are counted from the word after the opcode word.
        const uint32_t* operand = &words[at + 1];
        switch (opcode) {
        case OpEntryPoint:
            // Operand 0 is the execution model and operand 1 the function id, so the name starts
            // three words into the instruction.
            result.entryPoints.emplace_back(operand[0], literalString(words, at + 3, at + wordCount));
            break;
        case OpTypeInt:
        case OpTypeFloat:
            module.scalarOrVectorComponents[operand[0]] = 1;
            break;
        case OpTypeVector:
            // Operand 1, the component type, is not kept: a vec3 and an ivec3 both count as 3.
            module.scalarOrVectorComponents[operand[0]] = operand[2];
            break;
        case OpTypeSampledImage:
            module.sampledImageTypes.insert(operand[0]);
            break;
        case OpTypePointer:
            module.pointeeOfPointer[operand[0]] = operand[2];
            break;
        case OpVariable:
            // OpVariable names its result type before its own id, unlike the type instructions
            // above, so here the id is operand 1.
            module.variables[operand[1]] = {operand[0], operand[2]};
            break;
        case OpDecorate:
            // The operands are target, decoration and value. Block carries no value, so operand 2
            // is read only in the branches for decorations that have one.
            if (operand[1] == Block) {
                module.blockStructs.insert(operand[0]);
            } else if (operand[1] == Location) {
                module.locations[operand[0]] = operand[2];
            } else if (operand[1] == Binding) {
                module.bindings[operand[0]] = operand[2];
            } else if (operand[1] == DescriptorSet) {
                module.descriptorSets[operand[0]] = operand[2];
            }
            break;
        case OpMemberDecorate:
            if (operand[2] == Offset) {
                // The operands are struct type, member index, decoration and value.
                module.memberOffsets[operand[0]][operand[1]] = operand[3];
            }
            break;
        default:
            break;
        }
        at += wordCount;
    }

    for (const auto& [id, variable] : module.variables) {
        const auto [pointerType, storageClass] = variable;
        // A pointer type that was not seen gives 0, which is no valid SPIR-V id, so the lookups
        // below find nothing for it.
        const uint32_t type = module.pointeeOfPointer[pointerType];
        if (storageClass == Input || storageClass == Output) {
            const auto location = module.locations.find(id);
            if (location == module.locations.end()) {
                continue; // built-ins such as gl_Position
            }
            // Types other than scalars and vectors, such as matrices, are missing from this map
            // and are reported with 0 components.
            const auto components = module.scalarOrVectorComponents.find(type);
            (storageClass == Input ? result.inputs : result.outputs)[location->second] =
                components == module.scalarOrVectorComponents.end() ? 0 : components->second;
        } else if (storageClass == Uniform || storageClass == UniformConstant) {
            const auto binding = module.bindings.find(id);
            if (binding == module.bindings.end()) {
                // Without a binding number there is no key to file the resource under, so it is
                // left out.
                continue;
            }
            const auto set = module.descriptorSets.find(id);
            // A binding without a DescriptorSet decoration is filed under set 0.
            const uint32_t setNumber = set == module.descriptorSets.end() ? 0 : set->second;
            // Variables are visited by rising id, so if two share a set and binding, the one with
            // the higher id stays.
            result.resources[{setNumber, binding->second}] = resourceOfType(module, type);
        }
    }
    result.wellFormed = true;
    return result;
}
