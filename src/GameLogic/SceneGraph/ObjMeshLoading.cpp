// SceneObject's OBJ loading and the baking of a placement into its geometry.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include "GameLogic/SceneGraph/ObjFileReading.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "KstLog.h"
#include "files/RegularFile.h"

namespace {

// The absolute path up to its last slash or backslash; the whole path without one.
std::string materialBaseDirectory(const std::string& absolutePath)
{
    const std::size_t separator = absolutePath.find_last_of("/\\");
    return separator == std::string::npos ? absolutePath : absolutePath.substr(0, separator);
}

// The first corner index outside the file's vertices, as a message; empty when all are inside. The faces are
// read again as the file writes them: while it triangulates, tinyobjloader drops a polygon with such an index
// (with a mere warning), so the triangulated shapes cannot show it.
std::string outOfRangeVertexIndex(const std::string& text)
{
    std::istringstream file(text);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> unusedMaterials;
    std::string unusedWarning;
    std::string error;
    if (!tinyobj::LoadObj(&attrib, &shapes, &unusedMaterials, &unusedWarning, &error, &file, nullptr, false, true))
        return error.empty() ? "the faces could not be read again" : error;
    const std::size_t vertexCount = attrib.vertices.size() / 3;
    for (const tinyobj::shape_t& shape : shapes)
        for (const tinyobj::index_t& corner : shape.mesh.indices)
            if (corner.vertex_index < 0 || static_cast<std::size_t>(corner.vertex_index) >= vertexCount)
                return "vertex index " + std::to_string(corner.vertex_index) + " lies outside the file's " +
                       std::to_string(vertexCount) + " vertices";
    return {};
}

struct ObjContents {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
};

bool readWholeFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

bool hasFaces(const std::vector<tinyobj::shape_t>& shapes)
{
    for (const tinyobj::shape_t& shape : shapes)
        if (!shape.mesh.indices.empty())
            return true;
    return false;
}

// The file (a regular one) triangulated, with its materials; returns why it does not load, or empty.
std::string readObjFile(const std::string& path, const std::string& materialFolder, ObjContents& contents)
{
    std::string text;
    if (!readWholeFile(path, text))
        return "the file " + path + " cannot be read";
    if (std::string problem = objTextProblem(text, path); !problem.empty())
        return problem;
    std::istringstream file(text);
    MaterialFilesBeside materialFiles(materialFolder);
    std::string error;
    if (!tinyobj::LoadObj(&contents.attrib, &contents.shapes, &contents.materials, &contents.warning, &error, &file,
                          &materialFiles, true, true))
        return error.empty() ? "the reader gave no reason" : error;
    if (!materialFiles.missingFile().empty())
        return "the material file " + materialFiles.missingFile() + " does not exist or is not a regular file";
    if (std::string problem = outOfRangeVertexIndex(text); !problem.empty())
        return problem;
    if (!hasFaces(contents.shapes))
        return "the file " + path + " holds no faces";
    return {};
}

// An index into an array of `stride` floats per element, or -1 where the file has none or it lies outside.
int validIndex(int index, std::size_t arrayLength, std::size_t stride)
{
    return index >= 0 && static_cast<std::size_t>(index) < arrayLength / stride ? index : -1;
}

Vertex cornerVertex(const tinyobj::attrib_t& attrib, const tinyobj::index_t& corner)
{
    Vertex vertex;
    const std::size_t v = static_cast<std::size_t>(corner.vertex_index);
    vertex.position = {attrib.vertices[3 * v], attrib.vertices[3 * v + 1], attrib.vertices[3 * v + 2]};
    const int n = validIndex(corner.normal_index, attrib.normals.size(), 3);
    if (n >= 0)
        vertex.normal = {attrib.normals[3 * n], attrib.normals[3 * n + 1], attrib.normals[3 * n + 2]};
    const int t = validIndex(corner.texcoord_index, attrib.texcoords.size(), 2);
    if (t >= 0)
        vertex.textureCoordinate = {attrib.texcoords[2 * t], 1.0f - attrib.texcoords[2 * t + 1]};
    return vertex;
}

// A tangent that came out non-finite (a zero determinant or a zero sum) or of zero length (a sum so large that its
// squared length overflows) gives normal mapping no direction.
bool isUsableTangent(const glm::vec3& tangent)
{
    return std::isfinite(tangent.x) && std::isfinite(tangent.y) && std::isfinite(tangent.z) &&
           glm::dot(tangent, tangent) > 0.0f;
}

// A unit vector at right angles to the normal (any unit vector when the normal is zero): where the texture
// coordinates of a triangle give no tangent, normal mapping still gets a valid frame.
glm::vec3 tangentOrthogonalTo(const glm::vec3& normal)
{
    const float length = glm::length(normal);
    if (!(length > 0.0f) || !std::isfinite(length))
        return {1.0f, 0.0f, 0.0f};
    const glm::vec3 n = normal / length;
    const glm::vec3 axis = std::fabs(n.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(axis - n * glm::dot(axis, n));
}

// Directions through a linear map, renormalised; zero vectors stay zero.
void transformDirections(std::vector<glm::vec3>& directions, const glm::mat3& linear)
{
    for (glm::vec3& direction : directions) {
        const glm::vec3 turned = linear * direction;
        const float length = glm::length(turned);
        if (length > 0.0f)
            direction = turned / length;
    }
}

} // namespace

bool SceneObject::loadModel(const char* path)
{
    KST_LOG("IN OBJ LOADER");
    const std::string absolutePath = std::filesystem::absolute(path).string();
    std::cout << "Trying to load file: " << absolutePath << std::endl;
    // Anything but a regular file counts as missing: a folder reads as an empty mesh, a FIFO blocks for ever.
    if (!kst::files::isRegularFile(absolutePath)) {
        std::cerr << "File does not exist: " << absolutePath << std::endl;
        return false;
    }
    const std::string baseDirectory = materialBaseDirectory(absolutePath);
    std::cout << "Base directory for materials: " << baseDirectory << std::endl;

    ObjContents contents;
    const std::string error = readObjFile(absolutePath, baseDirectory, contents);
    if (!error.empty()) {
        std::cerr << "Failed to load/parse .obj file: " << error << std::endl;
        return false;
    }
    if (!contents.warning.empty())
        std::cout << "WARN: " << contents.warning << std::endl;
    const tinyobj::attrib_t& attrib = contents.attrib;
    materials = std::move(contents.materials);

    vertexList.clear();
    indexList.clear();
    std::unordered_map<Vertex, uint32_t> vertexNumbers;
    for (const tinyobj::shape_t& shape : contents.shapes) {
        for (const tinyobj::index_t& corner : shape.mesh.indices) {
            const Vertex vertex = cornerVertex(attrib, corner);
            const auto [entry, isNew] = vertexNumbers.try_emplace(vertex, static_cast<uint32_t>(vertexList.size()));
            if (isNew) {
                vertexList.push_back(vertex);
                geometryData.positions.push_back(vertex.position);
                geometryData.normals.push_back(vertex.normal);
                geometryData.textureCoordinates.push_back(vertex.textureCoordinate);
            }
            indexList.push_back(entry->second);
            geometryData.indices.push_back(entry->second);
        }
    }
    KST_LOG("LOADING MESH");

    std::vector<glm::vec3> accumulated(vertexList.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indexList.size(); i += 3) {
        const Vertex& v0 = vertexList[indexList[i]];
        const Vertex& v1 = vertexList[indexList[i + 1]];
        const Vertex& v2 = vertexList[indexList[i + 2]];
        const glm::vec3 e1 = v1.position - v0.position;
        const glm::vec3 e2 = v2.position - v0.position;
        const glm::vec2 d1 = v1.textureCoordinate - v0.textureCoordinate;
        const glm::vec2 d2 = v2.textureCoordinate - v0.textureCoordinate;
        const float f = 1.0f / (d1.x * d2.y - d2.x * d1.y);
        const glm::vec3 tangent = (e1 * d2.y - e2 * d1.y) * f;
        for (std::size_t corner = 0; corner < 3; ++corner)
            accumulated[indexList[i + corner]] += tangent;
    }
    for (std::size_t i = 0; i < vertexList.size(); ++i) {
        const glm::vec3& sum = accumulated[i];
        glm::vec3 tangent = sum * (1.0f / std::sqrt(glm::dot(sum, sum)));
        if (!isUsableTangent(tangent))
            tangent = tangentOrthogonalTo(vertexList[i].normal);
        vertexList[i].tangent = tangent;
        geometryData.tangents.push_back(tangent);
    }
    return true;
}

void SceneObject::bakeTransform(GeometryData& geometry, const glm::mat4& matrix)
{
    for (glm::vec3& position : geometry.positions)
        position = glm::vec3(matrix * glm::vec4(position, 1.0f));
    const glm::mat3 linear(matrix);
    transformDirections(geometry.normals, glm::transpose(glm::inverse(linear)));
    transformDirections(geometry.tangents, linear);
}

void SceneObject::bakeTransform(GeometryData& geometry, const glm::mat4& rotation, const glm::mat4& scale,
                                const glm::mat4& translation)
{
    bakeTransform(geometry, translation * rotation * scale);
}
