#pragma once
// A brick wall quad (140 x 20, centred on the origin in the x-y plane) over a static box body, placed on one
// side of the street by a fixed model matrix. Its body and its drawing are not aligned to each other.
#include <vector>

#include "GameLogic/SceneGraph/SceneObjectWithPhysics.h"
#include "ImageView/Texture.h"
#include "ImageView/TextureUploadContext.h"

class WallObject : public SceneObjectWithPhysics {
public:
    // The samplers, the command pool and the synchronization2 pair are not used: the textures come from the
    // upload context with samplers of their own. The mass is not used either: the body is static.
    WallObject(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
               VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, PhysicsWorld& world, VkSampler colorSampler,
               VkSampler normalSampler, VkCommandPool commandPool, bool useSynchronization2,
               PFN_vkCmdPipelineBarrier2KHR cmdPipelineBarrier2, ShadowMap* shadowMap, glm::vec3 position,
               glm::vec3 halfExtents, TextureUploadContext* uploadContext, int wallSide, float mass = 0.0f);
    // Releases the three textures before the scene object's own release.
    ~WallObject() override;

    // As SceneObject's, with fixedModelMatrix in place of the world matrix.
    void updateCameraUniforms(Student::CameraForGLFW* camera, const glm::vec4* screenSize,
                              const FrameTime* time) override;
    // The specular pipeline, whose bindings (1 bricks, 2 specular map, 3 normal map) are the wall's.
    void render(VkCommandBuffer commandBuffer, VkPipeline hudPipeline, VkPipeline specularPipeline,
                VkPipeline normalPipeline, VkPipeline normalHeightPipeline, const FrameTime* time) override;

    glm::mat4 fixedModelMatrix{1.0f};
    // Bricks, specular map, normal map; empty until the construction has succeeded.
    std::vector<Texture> textures;
};
