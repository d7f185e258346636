#include "geometry/ObjMeshLoading.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <unordered_map>

#include "KstLog.h"
#include "files/RegularFile.h"
#include "geometry/ObjFileReading.h"
#include "geometry/Tangents.h"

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
    const std::optional<std::vector<uint8_t>> bytes = kst::files::readRegularFile(path);
    if (!bytes)
        return "the file " + path + " cannot be read";
    const std::string text(bytes->begin(), bytes->end());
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

// Every corner of every shape in file order; equal corners share the vertex of the first.
void mergeCorners(const ObjContents& contents, ObjMesh& mesh)
{
    std::unordered_map<Vertex, uint32_t> vertexNumbers;
    for (const tinyobj::shape_t& shape : contents.shapes) {
        for (const tinyobj::index_t& corner : shape.mesh.indices) {
            const Vertex vertex = cornerVertex(contents.attrib, corner);
            const auto [entry, isNew] = vertexNumbers.try_emplace(vertex, static_cast<uint32_t>(mesh.vertices.size()));
            if (isNew) {
                mesh.vertices.push_back(vertex);
                mesh.geometry.positions.push_back(vertex.position);
                mesh.geometry.normals.push_back(vertex.normal);
                mesh.geometry.textureCoordinates.push_back(vertex.textureCoordinate);
            }
            mesh.indices.push_back(entry->second);
        }
    }
    mesh.geometry.indices = mesh.indices;
}

} // namespace

std::optional<ObjMesh> loadObjMesh(const std::string& path)
{
    KST_LOG("IN OBJ LOADER");
    const std::string absolutePath = std::filesystem::absolute(path).string();
    std::cout << "Trying to load file: " << absolutePath << std::endl;
    // Anything but a regular file counts as missing: a folder reads as an empty mesh, a FIFO blocks for ever.
    if (!kst::files::isRegularFile(absolutePath)) {
        std::cerr << "File does not exist: " << absolutePath << std::endl;
        return std::nullopt;
    }
    const std::string baseDirectory = materialBaseDirectory(absolutePath);
    std::cout << "Base directory for materials: " << baseDirectory << std::endl;

    ObjContents contents;
    const std::string error = readObjFile(absolutePath, baseDirectory, contents);
    if (!error.empty()) {
        std::cerr << "Failed to load/parse .obj file: " << error << std::endl;
        return std::nullopt;
    }
    if (!contents.warning.empty())
        std::cout << "WARN: " << contents.warning << std::endl;

    ObjMesh mesh;
    mesh.materials = std::move(contents.materials);
    mergeCorners(contents, mesh);
    KST_LOG("LOADING MESH");
    computeTangents(mesh.geometry, SharedVertexTangent::SumOfTriangles);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        mesh.vertices[i].tangent = mesh.geometry.tangents[i];
    return mesh;
}

MaterialFactors materialFactorsOf(const tinyobj::material_t& material)
{
    return {static_cast<float>(material.ambient[0]), static_cast<float>(material.diffuse[0]),
            static_cast<float>(material.specular[0]), static_cast<float>(material.shininess)};
}
