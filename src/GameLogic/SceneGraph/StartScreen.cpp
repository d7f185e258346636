/*
 * Draws one of four full-screen images outside the scene. The constructor does not write the
 * uniform block, so updateScreenUniforms has to run before the first renderSingleFrame, which then
 * presents the image whose set descriptorSet holds.
 */
#include "GameLogic/SceneGraph/StartScreen.h"

#include <string>

#include "GameLogic/SceneGraph/ScreenQuad.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "VulkanKestrel.h"

StartScreen::StartScreen(VkDevice device, VkPhysicalDevice physicalDevice, VkDescriptorPool descriptorPool,
                         VkDescriptorSetLayout descriptorSetLayout, VkQueue queue, ShadowMap*, glm::vec2,
                         TextureUploadContext* uploadContext)
    : ScreenImageObject(device, physicalDevice, descriptorPool, descriptorSetLayout, queue)
{
    geometryBuffers = createAndUploadIntoGpuMemory(screenQuad(1.0f));
    uniformBuffer = createUniformBuffer();
    std::vector<std::string> images;
    for (int screen = 0; screen <= 3; ++screen)
        images.push_back("assets/textures/screen" + std::to_string(screen) + ".png");
    // Comes after createUniformBuffer because the sets written here refer to that buffer.
    addImages(*uploadContext, images);
    descriptorSet = descriptorSets[0];
}

void StartScreen::updateScreenUniforms(Student::CameraForGLFW*, const glm::vec4* screenSize)
{
    // With identity matrices the quad's corners, from -1 to 1, are already clip coordinates and
    // cover the whole screen.
    writeScreenUniforms(glm::mat4(1.0f), glm::mat4(1.0f), screenSize, 0);
}

void StartScreen::renderSingleFrame(VkPipeline pipeline)
{
    kstWaitForNextSwapchainImage();
    kstStartRecordingCommands();
    // drawGeometry records into the framework's current command buffer, so it has to sit between
    // the start and end calls.
    drawGeometry(pipeline, geometryBuffers, descriptorSet, 1);
    kstEndRecordingCommands();
    kstPresentCurrentSwapchainImage();
}
