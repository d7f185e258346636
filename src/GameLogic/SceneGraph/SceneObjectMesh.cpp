// SceneObject's OBJ mesh and the baking of a placement into its geometry.
#include "GameLogic/SceneGraph/SceneObject.h"
#include "geometry/ObjMeshLoading.h"

namespace {

// Directions through a linear map, renormalised; zero vectors stay zero.
void transformDirections(std::vector<glm::vec3>& directions, const glm::mat3& linear)
{
    for (glm::vec3& direction : directions) {
        const glm::vec3 turned = linear * direction;
        const float length = glm::length(turned);
        // A direction the matrix flattens to zero keeps its old value, which avoids dividing by
        // zero.
        if (length > 0.0f)
            direction = turned / length;
    }
}

} // namespace

bool SceneObject::loadModel(const char* path)
{
    std::optional<ObjMesh> mesh = loadObjMesh(path);
    if (!mesh)
        return false;
    materials = std::move(mesh->materials);
    vertexList = std::move(mesh->vertices);
    indexList = std::move(mesh->indices);
    geometryData = std::move(mesh->geometry);
    return true;
}

void SceneObject::bakeTransform(GeometryData& geometry, const glm::mat4& matrix)
{
    for (glm::vec3& position : geometry.positions)
        position = glm::vec3(matrix * glm::vec4(position, 1.0f));
    const glm::mat3 linear(matrix);
    // The inverse transpose keeps normals at right angles to a stretched surface: under scale (2,
    // 1, 1) the normal (1, 1, 0) goes to (0.5, 1, 0) and the tangent (1, -1, 0), taken through the
    // matrix itself, to (2, -1, 0), whose dot product is 1 - 1 = 0. The matrix must be invertible.
    transformDirections(geometry.normals, glm::transpose(glm::inverse(linear)));
    transformDirections(geometry.tangents, linear);
}

void SceneObject::bakeTransform(GeometryData& geometry, const glm::mat4& rotation, const glm::mat4& scale,
                                const glm::mat4& translation)
{
    // Scale acts first, then rotation, then translation: with scale 2, a quarter turn about +y and
    // a lift of 10, (1, 0, 0) becomes (2, 0, 0), (0, 0, -2), then (0, 10, -2).
    bakeTransform(geometry, translation * rotation * scale);
}
