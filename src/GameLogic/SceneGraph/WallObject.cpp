/*
 * Makes one brick wall from a quad built in code and three image files, and draws it with the
 * specular pipeline. The constructor fills the geometry, uniform and descriptor resources in turn
 * and picks a model matrix from the wall's side. That matrix then replaces the body's world matrix
 * in each camera update, so the drawn wall stays put whatever the physics does.
 */
#include "GameLogic/SceneGraph/WallObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "GameLogic/Player/CameraForGLFW.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "ImageView/PendingTextures.h"
#include "geometry/Tangents.h"

namespace {

constexpr float quarterTurn = 1.5707964f;
constexpr float staticMass = 0.0f;

// Side 0 along x at z = -65, 1 along z at x = -60, 2 along x at z = 65, 3 along z at x = 60; any other the
// identity. The rotation comes first, then the translation in the rotated frame.
glm::mat4 wallModelMatrix(int wallSide)
{
    const glm::mat4 identity(1.0f);
    const glm::mat4 quarterTurnAboutY = glm::rotate(identity, quarterTurn, glm::vec3(0.0f, 1.0f, 0.0f));
    switch (wallSide) {
    case 0:
        return glm::translate(identity, glm::vec3(0.0f, 0.0f, -65.0f));
    case 1:
        // The quad's corner at x = 70, y = 10 first moves to z = -60, and the turn then takes (70,
        // 10, -60) to about (-60, 10, -70).
        return glm::translate(quarterTurnAboutY, glm::vec3(0.0f, 0.0f, -60.0f));
    case 2:
        return glm::translate(identity, glm::vec3(0.0f, 0.0f, 65.0f));
    case 3:
        return glm::translate(quarterTurnAboutY, glm::vec3(0.0f, 0.0f, 60.0f));
    default:
        return identity;
    }
}

// The bricks repeat seven times along the wall and once up it.
GeometryData wallQuad()
{
    GeometryData quad;
    quad.positions = {{-70.0f, 10.0f, 0.0f}, {-70.0f, -10.0f, 0.0f}, {70.0f, 10.0f, 0.0f}, {70.0f, -10.0f, 0.0f}};
    // Seven repeats over 140 units and one over 20 both give 20 units per repeat, so the bricks
    // are not stretched. A change of size needs new coordinates here.
    quad.textureCoordinates = {{0.0f, 1.0f}, {0.0f, 0.0f}, {7.0f, 1.0f}, {7.0f, 0.0f}};
    // The triangles share corners 1 and 2.
    quad.indices = {0, 1, 2, 1, 2, 3};
    quad.normals.assign(4, glm::vec3(0.0f, 0.0f, 1.0f));
    // The two triangles share an edge; its corners keep the second triangle's tangent.
    computeTangents(quad, SharedVertexTangent::LastTriangle);
    return quad;
}

} // namespace

WallObject::WallObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                       VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world, VkSampler,
                       VkSampler, VkCommandPool, bool, PFN_vkCmdPipelineBarrier2KHR, ShadowMap* shadowMap,
                       glm::vec3 position, glm::vec3 halfExtents, TextureUploadContext* uploadContext, int wallSide,
                       float)
    : SceneObjectWithPhysics(device, physicalDevice, descriptorPool, descriptorSetLayout, queue, world, &position,
                             &halfExtents, &staticMass)
{
    geometryData = wallQuad();
    // The quad already has its tangents at this point; the upload must come after them.
    geometryBuffers = createAndUploadIntoGpuMemory(geometryData);
    uniformBuffer = createUniformBuffer();
    applyFactors(uniforms, {0.2f, 0.8f, 0.3f, 32.0f});

    // Both pointers, uploadContext and shadowMap, are dereferenced unchecked and must not be null.
    PendingTextures loaded(*uploadContext, device,
                           {"assets/textures/brickwall.jpg", "assets/textures/brickwall_specular.png",
                            "assets/textures/brickwall_normal.jpg"});
    const std::vector<Texture>& bricks = loaded.textures();
    descriptorSet = allocateDescriptorSet(device, descriptorPool, descriptorSetLayout);
    writeDescriptorSetWithThreeTextures(device, descriptorSet, uniformBuffer, bricks[0].view, bricks[0].sampler,
                                        bricks[1].view, bricks[1].sampler, bricks[2].view, bricks[2].sampler);
    writeShadowMapDescriptor(device, descriptorSet, *shadowMap);
    // Taken over only after the descriptor writes. Should an earlier step throw, the destructor
    // below does not run and the textures are still held by the local. The bricks reference is not
    // to be used after this line.
    textures = loaded.keep();
    fixedModelMatrix = wallModelMatrix(wallSide);
}

WallObject::~WallObject()
{
    for (Texture& texture : textures)
        destroyTexture(texture);
}

void WallObject::updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                                      const FrameTime* time)
{
    uniforms.cameraPosition = glm::vec4(camera->position, 1.0f);
    // The model matrix stands on the right, so a vertex goes to world space first and then through
    // view and projection.
    writeScreenUniforms(fixedModelMatrix, camera->getViewProjectionMatrix() * fixedModelMatrix, screenSize, 0);
    // Calls the SceneNode version directly, because SceneObject's would put the world matrix back
    // in place of the fixed one.
    SceneNode::updateCameraUniforms(camera, screenSize, time);
}

void WallObject::render(VkCommandBuffer, VkPipeline, VkPipeline specularPipeline, VkPipeline, VkPipeline,
                        const FrameTime*)
{
    drawGeometry(specularPipeline, geometryBuffers, descriptorSet, 1);
}
