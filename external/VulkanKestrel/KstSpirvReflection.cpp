/*
 * Reads a SPIR-V module in two steps. The SPIRV-Tools parser first hands every instruction to
 * gatherInstruction, which stores types, constants, decorations, module-scope variables and the
 * ids used by code in a ModuleFacts. reflectSpirv then walks the variables and follows pointer,
 * array and struct types by id to fill the public result. The split is needed because a variable's
 * decorations come before it in the module and its uses come after it, so it can be judged only at
 * the end. Operand positions are fixed by the instruction formats and are read on the assumption
 * that the module is well formed.
 */
#include "KstSpirvReflection.h"

#include <memory>
#include <set>

#include <spirv/unified1/spirv.hpp>
#include <spirv-tools/libspirv.h>

namespace kst {

namespace {

// Operand 0 is the first word after the result id. For a vector that is the component type's id
// and operand 1 is the size; for an array they are the element type's id and the id of the length
// constant, not the length itself.
struct TypeInfo {
    spv::Op op = spv::OpNop;
    std::vector<uint32_t> operands; // the instruction's words after its result id
};

// Decorations of one id. Those of a struct's members are kept apart under the member's index,
// since SPIR-V attaches them to the struct type and not to the member's own type.
struct Decorations {
    std::map<spv::Decoration, uint32_t> values; // decoration -> its first literal (0 when it has none)
    std::map<uint32_t, std::map<spv::Decoration, uint32_t>> members;

    bool has(spv::Decoration decoration) const { return values.count(decoration) != 0; }
};

struct Variable {
    uint32_t pointerType = 0;
    spv::StorageClass storage = spv::StorageClassMax;
};

// Everything the reflection needs, gathered in one pass over the module.
struct ModuleFacts {
    std::map<uint32_t, TypeInfo> types;
    std::map<uint32_t, uint32_t> constants; // id -> low word of an integer constant
    std::map<uint32_t, Decorations> decorations;
    std::map<uint32_t, Variable> variables; // module-scope variables only
    std::set<uint32_t> usedInFunctions;     // every id a function's code refers to
    std::vector<SpirvEntryPoint> entryPoints;
    bool insideFunction = false;
};

// Strings are packed four characters to a word, lowest byte first, and end at a zero byte:
// 0x6E69616D followed by a zero word reads "main". The count is only an upper bound, so words
// after the terminator are never turned into text.
std::string literalString(const uint32_t* words, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        for (int byte = 0; byte < 4; ++byte) {
            const char c = static_cast<char>((words[i] >> (8 * byte)) & 0xFF);
            if (c == '\0')
                return text;
            text += c;
        }
    return text;
}

// Called by the parser once per instruction, in module order. It always reports success, so
// parsing stops early only for the parser's own errors.
spv_result_t gatherInstruction(void* userData, const spv_parsed_instruction_t* instruction)
{
    ModuleFacts& facts = *static_cast<ModuleFacts*>(userData);
    const uint32_t* words = instruction->words;
    const auto op = static_cast<spv::Op>(instruction->opcode);
    const uint16_t count = instruction->num_words;

    // Inside a function only references matter, and the early return keeps local variables out of
    // the variables map. Ids that an instruction defines, and its result type, have other operand
    // kinds and do not count as uses. Nor does the interface list of an entry point, which lies
    // outside functions.
    if (facts.insideFunction) {
        for (uint16_t i = 0; i < instruction->num_operands; ++i)
            if (instruction->operands[i].type == SPV_OPERAND_TYPE_ID)
                facts.usedInFunctions.insert(words[instruction->operands[i].offset]);
        if (op == spv::OpFunctionEnd)
            facts.insideFunction = false;
        return SPV_SUCCESS;
    }

    switch (op) {
    case spv::OpFunction:
        facts.insideFunction = true;
        break;
    case spv::OpEntryPoint:
        // Word 1 is the execution model, word 2 the function's id, and the name starts at word 3.
        // The interface ids behind the name are included in the count, but literalString stops at
        // the terminator before them.
        facts.entryPoints.push_back({words[1], literalString(words + 3, count - 3u)});
        break;
    case spv::OpTypeBool:
    case spv::OpTypeInt:
    case spv::OpTypeFloat:
    case spv::OpTypeVector:
    case spv::OpTypeMatrix:
    case spv::OpTypeImage:
    case spv::OpTypeSampler:
    case spv::OpTypeSampledImage:
    case spv::OpTypeArray:
    case spv::OpTypeRuntimeArray:
    case spv::OpTypeStruct:
    case spv::OpTypePointer:
    case spv::OpTypeAccelerationStructureKHR:
        // Starts at word 2 because word 1 is the result id, which becomes the key. Each type
        // listed above has this shape.
        facts.types[words[1]] = {op, std::vector<uint32_t>(words + 2, words + count)};
        break;
    case spv::OpConstant:
        // Unlike types, constants and variables have their result type in word 1, so the id is in
        // word 2 and the value or storage class in word 3.
        facts.constants[words[2]] = words[3];
        break;
    case spv::OpVariable:
        facts.variables[words[2]] = {words[1], static_cast<spv::StorageClass>(words[3])};
        break;
    case spv::OpDecorate:
        // The first literal is at word 3 here, but at word 4 for members, where the member index
        // takes one more word. Decorations without a literal, such as BufferBlock, store 0, so
        // their presence must be tested with has() or count().
        facts.decorations[words[1]].values[static_cast<spv::Decoration>(words[2])] = count > 3 ? words[3] : 0;
        break;
    case spv::OpMemberDecorate:
        facts.decorations[words[1]].members[words[2]][static_cast<spv::Decoration>(words[3])] =
            count > 4 ? words[4] : 0;
        break;
    default:
        break;
    }
    return SPV_SUCCESS;
}

const TypeInfo* typeOf(const ModuleFacts& facts, uint32_t id)
{
    const auto type = facts.types.find(id);
    return type == facts.types.end() ? nullptr : &type->second;
}

// Returns 0 when the length is not known: for a runtime array, and for an array sized by anything
// other than a plain OpConstant, such as a specialization constant.
uint32_t arrayLengthOf(const ModuleFacts& facts, const TypeInfo& array)
{
    if (array.op != spv::OpTypeArray)
        return 0;
    const auto length = facts.constants.find(array.operands.at(1));
    return length == facts.constants.end() ? 0 : length->second;
}

// Peels the type from the outside in. A mat4x3[2] first multiplies arrayLength to 2, then sets
// columns to 4 and components to 3, and ends at the float with width 32. Nested arrays multiply,
// so one dimension of unknown length makes the whole arrayLength 0. A struct or an unknown id
// keeps the scalar kind Other.
SpirvValueType valueTypeOf(const ModuleFacts& facts, uint32_t id)
{
    SpirvValueType value;
    // Bounded by the number of types, so that a module that refers to a type inside itself still ends.
    const TypeInfo* type = typeOf(facts, id);
    for (size_t step = 0; type != nullptr && step <= facts.types.size(); ++step) {
        switch (type->op) {
        case spv::OpTypeArray:
            value.arrayLength *= arrayLengthOf(facts, *type);
            type = typeOf(facts, type->operands.at(0));
            continue;
        case spv::OpTypeMatrix:
            value.columns = type->operands.at(1);
            type = typeOf(facts, type->operands.at(0));
            continue;
        case spv::OpTypeVector:
            value.components = type->operands.at(1);
            type = typeOf(facts, type->operands.at(0));
            continue;
        case spv::OpTypeBool:
            value.scalar = SpirvValueType::Scalar::Bool;
            break;
        case spv::OpTypeFloat:
            value.scalar = SpirvValueType::Scalar::Float;
            value.width = type->operands.at(0);
            break;
        case spv::OpTypeInt:
            value.scalar = type->operands.at(1) != 0 ? SpirvValueType::Scalar::SignedInt
                                                     : SpirvValueType::Scalar::UnsignedInt;
            value.width = type->operands.at(0);
            break;
        default:
            break;
        }
        // Reached only by the cases that leave the switch with break, which are the ends of the
        // chain; the wrapping types use continue to take another step.
        break;
    }
    // No vector was met on the way to the scalar, so it is a single one. Types without a scalar
    // keep 0 components.
    if (value.components == 0 && value.scalar != SpirvValueType::Scalar::Other)
        value.components = 1;
    return value;
}

// The locations an input or output of this type takes (64-bit vectors of three or four count once).
uint32_t locationsTaken(const SpirvValueType& type)
{
    // A mat4[2] takes 4 * 2 = 8 locations. An unknown length counts as one element, so that the
    // next block member still moves on.
    return type.columns * (type.arrayLength == 0 ? 1 : type.arrayLength);
}

// Located inputs or outputs, members of an interface block each at their own location.
void addInterfaceVariable(const ModuleFacts& facts, uint32_t variable, uint32_t type,
                          std::map<uint32_t, SpirvValueType>& located)
{
    const auto decorations = facts.decorations.find(variable);
    const bool hasLocation = decorations != facts.decorations.end() && decorations->second.has(spv::DecorationLocation);
    const TypeInfo* info = typeOf(facts, type);
    if (info != nullptr && info->op == spv::OpTypeStruct) {
        const auto typeDecorations = facts.decorations.find(type);
        // Running location for members without one of their own. With the block at location 2 and
        // a mat4 as first member, the second member lands at 6; a member that has its own location
        // restarts the count from there.
        uint32_t location = hasLocation ? decorations->second.values.at(spv::DecorationLocation) : 0;
        for (uint32_t member = 0; member < info->operands.size(); ++member) {
            std::map<spv::Decoration, uint32_t> memberDecorations;
            if (typeDecorations != facts.decorations.end() && typeDecorations->second.members.count(member))
                memberDecorations = typeDecorations->second.members.at(member);
            // Built-in members are passed over before the location advances, so they take up no
            // location.
            if (memberDecorations.count(spv::DecorationBuiltIn))
                continue;
            if (memberDecorations.count(spv::DecorationLocation))
                location = memberDecorations.at(spv::DecorationLocation);
            else if (!hasLocation)
                continue;
            const SpirvValueType memberType = valueTypeOf(facts, info->operands[member]);
            located[location] = memberType;
            location += locationsTaken(memberType);
        }
        return;
    }
    if (hasLocation)
        located[decorations->second.values.at(spv::DecorationLocation)] = valueTypeOf(facts, type);
}

// Operand 1 is the dimension and operand 5 tells how the image is accessed, where 2 means without
// a sampler, as a storage image. The dimension is tested first because subpass and buffer images
// have descriptor types of their own.
VkDescriptorType imageDescriptorType(const TypeInfo& image)
{
    const uint32_t dim = image.operands.at(1);
    const uint32_t sampled = image.operands.at(5);
    if (dim == spv::DimSubpassData)
        return VK_DESCRIPTOR_TYPE_INPUT_ATTACHMENT;
    if (dim == spv::DimBuffer)
        return sampled == 2 ? VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER : VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER;
    return sampled == 2 ? VK_DESCRIPTOR_TYPE_STORAGE_IMAGE : VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
}

SpirvDescriptor descriptorOf(const ModuleFacts& facts, spv::StorageClass storage, uint32_t type)
{
    SpirvDescriptor descriptor;
    const TypeInfo* info = typeOf(facts, type);
    // Array dimensions multiply into one count: [2][3] gives 6, and an unsized dimension gives 0.
    // The type id is moved along with info because the decorations read below belong to the
    // element struct, not to the array around it. The step limit ends the loop if types refer to
    // each other in a circle.
    for (size_t step = 0; info != nullptr && (info->op == spv::OpTypeArray || info->op == spv::OpTypeRuntimeArray);
         ++step) {
        if (step > facts.types.size())
            return descriptor;
        descriptor.count *= arrayLengthOf(facts, *info);
        type = info->operands.at(0);
        info = typeOf(facts, type);
    }
    if (info == nullptr)
        return descriptor;

    const auto decorations = facts.decorations.find(type);
    const auto hasTypeDecoration = [&](spv::Decoration decoration) {
        return decorations != facts.decorations.end() && decorations->second.has(decoration);
    };
    // Two encodings of a storage buffer are accepted: the StorageBuffer storage class, and the
    // older Uniform class with a BufferBlock decoration. That one has to be tested before plain
    // Uniform, or such a block would be taken for a uniform buffer.
    if (info->op == spv::OpTypeStruct) {
        if (storage == spv::StorageClassStorageBuffer ||
            (storage == spv::StorageClassUniform && hasTypeDecoration(spv::DecorationBufferBlock)))
            descriptor.type = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
        else if (storage == spv::StorageClassUniform)
            descriptor.type = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        // One entry is added for every member, with 0 where no offset is given, so that an index
        // into memberOffsets is always the member's index.
        for (uint32_t member = 0; member < info->operands.size(); ++member) {
            uint32_t offset = 0;
            if (decorations != facts.decorations.end() && decorations->second.members.count(member))
                offset = decorations->second.members.at(member).count(spv::DecorationOffset)
                             ? decorations->second.members.at(member).at(spv::DecorationOffset)
                             : 0;
            descriptor.memberOffsets.push_back(offset);
        }
    } else if (storage == spv::StorageClassUniformConstant) {
        if (info->op == spv::OpTypeSampledImage)
            descriptor.type = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        else if (info->op == spv::OpTypeSampler)
            descriptor.type = VK_DESCRIPTOR_TYPE_SAMPLER;
        else if (info->op == spv::OpTypeImage)
            descriptor.type = imageDescriptorType(*info);
        else if (info->op == spv::OpTypeAccelerationStructureKHR)
            descriptor.type = VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR;
    }
    return descriptor;
}

} // namespace

bool SpirvValueType::operator==(const SpirvValueType& other) const
{
    return scalar == other.scalar && width == other.width && components == other.components &&
           columns == other.columns && arrayLength == other.arrayLength;
}

// Type Other is handled first because the name tables below have four entries, in the order of the
// Scalar enum, and would be read past their end by it.
std::string glslTypeName(const SpirvValueType& type)
{
    using Scalar = SpirvValueType::Scalar;
    const bool isDouble = type.scalar == Scalar::Float && type.width == 64;
    std::string name;
    if (type.scalar == Scalar::Other) {
        name = "a type without scalars";
    } else if (type.columns > 1) {
        // GLSL puts columns before rows and shortens square matrices: 4 columns of 3 components
        // give "mat4x3", 4 of 4 give "mat4".
        name = std::string(isDouble ? "dmat" : "mat") + std::to_string(type.columns);
        if (type.components != type.columns)
            name += "x" + std::to_string(type.components);
    } else if (type.components == 1) {
        const char* const scalarNames[] = {isDouble ? "double" : "float", "int", "uint", "bool"};
        name = scalarNames[static_cast<int>(type.scalar)];
    } else {
        const char* const prefixes[] = {isDouble ? "dvec" : "vec", "ivec", "uvec", "bvec"};
        name = prefixes[static_cast<int>(type.scalar)] + std::to_string(type.components);
    }
    // Widths that the GLSL name does not show are spelled out, so that two types differing only in
    // width do not read the same: a 16-bit vec3 becomes "vec3 of 16-bit scalars".
    if (type.width != 0 && type.width != 32 && !isDouble && type.scalar != Scalar::Bool)
        name += " of " + std::to_string(type.width) + "-bit scalars";
    // The length is the product of all dimensions, so float[2][3] reads "float[6]"; an unknown
    // length gives empty brackets.
    if (type.arrayLength != 1)
        name += "[" + (type.arrayLength == 0 ? std::string() : std::to_string(type.arrayLength)) + "]";
    return name;
}

// An empty or unreadable module returns a result with parsed false and nothing else filled in;
// facts gathered before a parse error are dropped. The parser's diagnostic is freed without being
// reported, so callers learn only that parsing failed.
SpirvReflection reflectSpirv(const std::vector<uint32_t>& words)
{
    SpirvReflection reflection;
    if (words.empty())
        return reflection;
    const std::unique_ptr<spv_context_t, decltype(&spvContextDestroy)> context(
        spvContextCreate(SPV_ENV_VULKAN_1_1), &spvContextDestroy);
    ModuleFacts facts;
    spv_diagnostic diagnostic = nullptr;
    const spv_result_t result = spvBinaryParse(context.get(), &facts, words.data(), words.size(), nullptr,
                                               &gatherInstruction, &diagnostic);
    spvDiagnosticDestroy(diagnostic);
    if (result != SPV_SUCCESS)
        return reflection;

    reflection.parsed = true;
    reflection.entryPoints = facts.entryPoints;
    for (const auto& [id, variable] : facts.variables) {
        // A variable's type is a pointer, whose operands are the storage class and the id of the
        // type pointed to. The latter describes the actual resource or value.
        const TypeInfo* pointer = typeOf(facts, variable.pointerType);
        if (pointer == nullptr || pointer->op != spv::OpTypePointer || pointer->operands.size() < 2)
            continue;
        const uint32_t pointee = pointer->operands[1];
        const bool used = facts.usedInFunctions.count(id) != 0;
        switch (variable.storage) {
        case spv::StorageClassInput:
            addInterfaceVariable(facts, id, pointee, reflection.inputs);
            break;
        case spv::StorageClassOutput:
            addInterfaceVariable(facts, id, pointee, reflection.outputs);
            break;
        case spv::StorageClassPushConstant:
            // Several such variables may exist, so one that is used must not be cleared by another
            // that is not.
            reflection.usesPushConstants = reflection.usesPushConstants || used;
            break;
        case spv::StorageClassUniform:
        case spv::StorageClassUniformConstant:
        case spv::StorageClassStorageBuffer: {
            const auto decorations = facts.decorations.find(id);
            // A resource without a binding cannot be placed in a layout and is left out, whereas a
            // missing set decoration is read as set 0.
            if (decorations == facts.decorations.end() || !decorations->second.has(spv::DecorationBinding))
                break;
            const auto& values = decorations->second.values;
            const auto set = values.find(spv::DecorationDescriptorSet);
            SpirvDescriptor descriptor = descriptorOf(facts, variable.storage, pointee);
            descriptor.staticallyUsed = used;
            reflection.descriptors[{set == values.end() ? 0 : set->second, values.at(spv::DecorationBinding)}] =
                std::move(descriptor);
            break;
        }
        default:
            break;
        }
    }
    return reflection;
}

} // namespace kst
