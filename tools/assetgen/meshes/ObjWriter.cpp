/*
 * Turns a mesh and its material into OBJ and MTL text. The face corners drive the output: each
 * corner's position, UV and normal are formatted and looked up in three attribute lists, which
 * hand back indices, while the face lines grow in a separate string. The lists are complete only
 * after that loop, so they are written after it, ahead of the faces. A vertex that no face uses
 * never reaches the file.
 */
#include "ObjWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

std::string number(float value)
{
    // Values that round to zero are written as "0.000000", never "-0.000000".
    if (std::fabs(value) < 0.0000005f) {
        value = 0.0f;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
    return text;
}

// Each number brings its own leading space, so a keyword can stand directly in front: {1, 0.5}
// gives " 1.000000 0.500000".
std::string numbers(std::initializer_list<float> values)
{
    std::string text;
    for (float value : values) {
        text += ' ' + number(value);
    }
    return text;
}

// One OBJ attribute list ("v", "vt" or "vn") that stores each distinct written value once.
class AttributeList {
public:
    explicit AttributeList(std::string keyword) : keyword(std::move(keyword)) {}

    // The 1-based OBJ index of the written value.
    size_t indexOf(const std::string& values)
    {
        // emplace keeps an existing entry, so a repeated value returns its first index. The size
        // is read before the push, which makes the first index 1.
        const auto [entry, added] = indices.emplace(values, lines.size() + 1);
        if (added) {
            lines.push_back(keyword + values);
        }
        return entry->second;
    }

    void write(std::ostream& out) const
    {
        for (const std::string& line : lines) {
            out << line << '\n';
        }
    }

private:
    std::string keyword;
    std::map<std::string, size_t> indices;
    std::vector<std::string> lines;
};

void writeFile(const std::filesystem::path& path, const std::string& contents)
{
    // Binary mode stops Windows from turning '\n' into CRLF, which would change the bytes.
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // A failed open also leaves the stream in a failed state, so it is reported here too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

void writeObjWithMaterial(const std::filesystem::path& directory, const std::string& name,
                          const Mesh& mesh, const Material& material)
{
    std::filesystem::create_directories(directory);

    const std::string mtl = "newmtl " + material.name + "\n" +
        "Ka" + numbers({material.ambient, material.ambient, material.ambient}) + "\n" +
        "Kd" + numbers({material.diffuse, material.diffuse, material.diffuse}) + "\n" +
        "Ks" + numbers({material.specular, material.specular, material.specular}) + "\n" +
        "Ns" + numbers({material.shininess}) + "\n" +
        "d 1.000000\n" +
        "illum 2\n" +
        "map_Kd " + material.diffuseTexture + "\n";
    writeFile(directory / (name + ".mtl"), mtl);

    AttributeList positions("v");
    AttributeList uvs("vt");
    AttributeList normals("vn");
    std::string faces;
    for (const MeshFace& face : mesh.faces) {
        faces += 'f';
        for (uint32_t i = 0; i < face.cornerCount; ++i) {
            // at() throws on an index without a vertex; by then the .mtl exists but the .obj does
            // not.
            const MeshVertex& vertex = mesh.vertices.at(face.corners[i]);
            const glm::vec3 p = vertex.position;
            const glm::vec3 n = vertex.normal;
            faces += ' ' + std::to_string(positions.indexOf(numbers({p.x, p.y, p.z}))) + '/' +
                std::to_string(uvs.indexOf(numbers({vertex.uv.x, vertex.uv.y}))) + '/' +
                std::to_string(normals.indexOf(numbers({n.x, n.y, n.z})));
        }
        faces += '\n';
    }

    std::ostringstream obj;
    obj << "mtllib " << name << ".mtl\n" << "o " << name << '\n';
    positions.write(obj);
    uvs.write(obj);
    normals.write(obj);
    obj << "usemtl " << material.name << '\n' << faces;
    writeFile(directory / (name + ".obj"), obj.str());
}
