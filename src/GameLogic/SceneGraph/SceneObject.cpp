/*
 * Feeds a drawable node's uniform block and records its draws for the colour and shadow passes.
 * The camera and light updates fill different fields of the shared member uniforms, and both end
 * in copyUniforms, which sends the whole block, so the fields the other one wrote last travel
 * along. Both updates and renderShadow then hand on to SceneNode. The constructor leaves
 * uniformBuffer null, so a derived class must create it before the first update.
 */
#include "GameLogic/SceneGraph/SceneObject.h"

#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "GameLogic/Player/CameraForGLFW.h"
#include "KstLog.h"
#include "Utils/Projection.h"
#include "VulkanKestrel.h"
#include "geometry/GeometryDraw.h"

namespace {

constexpr float degreesToRadians = 0.017453292f;

} // namespace

SceneObject::SceneObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue)
    : device(device), physicalDevice(physicalDevice), descriptorPool(descriptorPool), queue(queue),
      descriptorSetLayout(descriptorSetLayout)
{
}

SceneObject::~SceneObject()
{
    if (uniformBuffer != VK_NULL_HANDLE)
        kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
    for (VkImageView view : ownedImageViews)
        vkDestroyImageView(device, view, nullptr);
}

void SceneObject::updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                                       const FrameTime* time)
{
    const glm::mat4 world = getWorldMatrix();
    uniforms.cameraPosition = glm::vec4(camera->position, 1.0f);
    // The world matrix stands on the right, so a vertex goes to world space first and then through
    // view and projection.
    writeScreenUniforms(world, camera->getViewProjectionMatrix() * world, screenSize, 0);
    SceneNode::updateCameraUniforms(camera, screenSize, time);
}

void SceneObject::updateLightUniforms(ShadowMap shadowMap, SpotLight light)
{
    const glm::vec3 direction(light.direction);
    // Scales to unit length: (0, -2, 0) has dot 4 and becomes (0, -1, 0). A zero direction would
    // divide by zero, and one parallel to light.up gives lookAtRH no sideways axis, so callers
    // must pass neither.
    const glm::vec3 unitDirection = direction * (1.0f / std::sqrt(glm::dot(direction, direction)));
    const glm::vec3 eye(light.position);
    const glm::mat4 view = glm::lookAtRH(eye, eye + unitDirection, glm::vec3(light.up));
    // The sizes are cast before dividing, so 3 by 2 gives an aspect of 1.5 and not 1; fieldOfView
    // is in degrees, 90 becoming about 1.5708.
    const glm::mat4 projection = createPerspectiveProjectionMatrix(
        light.fieldOfView * degreesToRadians,
        static_cast<float>(shadowMap.width) / static_cast<float>(shadowMap.height), shadowMap.nearPlane,
        shadowMap.farPlane);
    uniforms.lightSpaceMatrix = projection * view;
    // The far plane rides in w; the direction below is stored as given, not at unit length.
    uniforms.lightPosition = glm::vec4(eye, shadowMap.farPlane);
    uniforms.lightDirection = light.direction;
    copyUniforms();
    SceneNode::updateLightUniforms(shadowMap, light);
}

void SceneObject::renderShadow(ShadowMap* shadowMap, SpotLight* light)
{
    drawShadowGeometry(shadowMap);
    SceneNode::renderShadow(shadowMap, light);
}

void SceneObject::drawGeometry(VkPipeline pipeline, const GeometryBuffers& geometry, VkDescriptorSet set,
                               uint32_t instanceCount)
{
    recordGeometryDrawInFrame(pipeline, geometry, set, instanceCount);
}

void SceneObject::drawMaterials(VkPipeline pipeline)
{
    for (const auto& [material, set] : materialDescriptorSets)
        drawGeometry(pipeline, geometryBuffers, set, 1);
}

void SceneObject::drawShadowGeometry(ShadowMap* shadowMap)
{
    const auto drawWith = [&](VkDescriptorSet set) {
        recordGeometryDraw(shadowMap->commandBuffer, shadowMap->pipelineLayout, shadowMap->pipeline, set,
                           geometryBuffers, 1);
    };
    // Material sets win over the single set. Each draw covers the whole mesh, so three materials
    // give three full draws; with neither kind of set nothing is recorded.
    if (!materialDescriptorSets.empty()) {
        for (const auto& [material, set] : materialDescriptorSets)
            drawWith(set);
    } else if (descriptorSet != VK_NULL_HANDLE) {
        drawWith(descriptorSet);
    }
}

void SceneObject::setNavOrigin(glm::vec2 origin)
{
    navOrigin = origin;
    KST_LOG(glm::to_string(origin) + "Nav origin set");
}

void SceneObject::writeScreenUniforms(const glm::mat4& modelMatrix, const glm::mat4& mvpMatrix,
                                      const glm::vec4* screenSize, int32_t crosshairFlag)
{
    uniforms.modelMatrix = modelMatrix;
    uniforms.mvpMatrix = mvpMatrix;
    uniforms.reserved = 0;
    uniforms.screenWidth = static_cast<int32_t>(screenSize->x);
    uniforms.screenHeight = static_cast<int32_t>(screenSize->y);
    uniforms.crosshairFlag = crosshairFlag;
    copyUniforms();
}

void SceneObject::copyUniforms()
{
    kstCopyDataIntoHostCoherentBuffer(uniformBuffer, &uniforms, sizeof(UniformBlock));
}
