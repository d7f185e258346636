#pragma once
// The drawable scene node: its mesh on the CPU and the GPU, a 288-byte uniform block in a host-coherent
// buffer, and its descriptor sets (one, or one per textured material of its OBJ mesh).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "GameLogic/SceneGraph/SceneNode.h"
#include "GameLogic/SceneGraph/UniformBlock.h"
#include "geometry/Geometry.h"
#include "geometry/Vertex.h"

class NavGraphNode;

// The height at which a walking body is held: a robot's origin, half a unit above the street's top face (y = 0).
constexpr float walkingHeight = 0.5f;

class SceneObject : public SceneNode {
public:
    // Creates nothing on the GPU.
    SceneObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                VkDescriptorSetLayout descriptorSetLayout, VkQueue queue);
    // Releases the uniform buffer and the image views the object created; null handles are skipped, so an
    // object whose construction stopped half way is released safely.
    ~SceneObject() override;

    void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                              const FrameTime* time) override;
    void updateLightUniforms(ShadowMap shadowMap, SpotLight light) override;
    void renderShadow(ShadowMap* shadowMap, SpotLight* light) override;

    // Records one indexed draw of `geometry` with `set` into kstGetCurrentCommandBuffer(); uses only its arguments.
    void drawGeometry(VkPipeline pipeline, const GeometryBuffers& geometry, VkDescriptorSet set,
                      uint32_t instanceCount);
    // The whole mesh once per entry of materialDescriptorSets.
    void drawMaterials(VkPipeline pipeline);
    // The mesh into the shadow map's command buffer with the shadow pipeline, once per set.
    void drawShadowGeometry(ShadowMap* shadowMap);

    // origin = (world x, world z); logged.
    void setNavOrigin(glm::vec2 origin);

    // Reads an OBJ mesh (path relative to the working directory) with its MTL materials through loadObjMesh into
    // vertexList, indexList, materials and geometryData. False, with the loader's failure line on standard error,
    // when the file does not load; the object is then unchanged.
    bool loadModel(const char* path);
    // Every position p becomes (matrix x (p, 1)).xyz; normals and tangents turn with the inverse transpose.
    void bakeTransform(GeometryData& geometry, const glm::mat4& matrix);
    // The same with translation x rotation x scale.
    void bakeTransform(GeometryData& geometry, const glm::mat4& rotation, const glm::mat4& scale,
                       const glm::mat4& translation);

    // One step along `path` by time->delta world units, at walkingHeight; reaches at most one node per call.
    void followPath(const FrameTime* time);

    // Writes the camera-uniform fields every form shares (reserved, screen size truncated, the flag) and
    // copies the whole block.
    void writeScreenUniforms(const glm::mat4& modelMatrix, const glm::mat4& mvpMatrix, const glm::vec4* screenSize,
                             int32_t crosshairFlag);
    // Copies the whole block into uniformBuffer.
    void copyUniforms();

    std::vector<Vertex> vertexList;
    std::vector<uint32_t> indexList;
    VkDevice device = VK_NULL_HANDLE;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    VkBuffer uniformBuffer = VK_NULL_HANDLE;
    UniformBlock uniforms;
    VkDescriptorSet descriptorSet = VK_NULL_HANDLE;
    VkDescriptorSetLayout descriptorSetLayout = VK_NULL_HANDLE;
    GeometryBuffers geometryBuffers;
    GeometryData geometryData;
    std::shared_ptr<NavGraphNode> currentNode;
    glm::vec2 navOrigin{0.0f};
    bool moving = false;
    // Ordered, so that the drawing order is the same on every run.
    std::map<int, VkDescriptorSet> materialDescriptorSets;
    std::vector<tinyobj::material_t> materials;
    std::vector<std::shared_ptr<NavGraphNode>> path;
    uint64_t pathIndex = 0;
    // Views of the DDS textures this object loaded; destroyed with it, before the device goes.
    std::vector<VkImageView> ownedImageViews;
};
