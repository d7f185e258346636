/*
 * Draws one image as a single frame through the hud pipeline and saves it as a picture. The image,
 * geometry and uniform buffer are created for this one call, tied together by a descriptor set
 * from the shared pool, and destroyed once the picture is taken. The drawing itself happens inside
 * takePicture, which is handed the two steps as callbacks.
 */
#include "ScreenPreview.h"

#include "FrameToPicture.h"
#include "GameLogic/SceneGraph/ScreenQuad.h"
#include "GameLogic/SceneGraph/TexturedConstruction.h"
#include "GameLogic/SceneGraph/UniformBlock.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "VulkanKestrel.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "geometry/GeometryDraw.h"
#include "ImageView/Texture.h"

namespace {

// The HUD's pizza counter near the top right.
GeometryData counterDisc(VkExtent2D screen)
{
    // The aspect ratio is a float division, about 1.78 for 1280 x 720; dividing the integers would
    // give 1.
    return createCircleGeometry(float(screen.width) / float(screen.height), glm::vec3(0.75f, -0.9f, 0.0f), 0.2f, 60);
}

} // namespace

bool renderScreenPreview(PreviewSession& session, const ScreenPreview& preview, const std::string& outputDir)
{
    VkDevice device = session.vulkan().device;
    const VkExtent2D screen = session.vulkan().swapchainExtent;
    const SharedRenderObjects& shared = session.shared();

    Texture image;
    image.device = device;
    session.support().uploadContext.createTexture(preview.imagePath, &image);
    // The start screen's quad covers the whole screen.
    GeometryBuffers geometry = createAndUploadIntoGpuMemory(preview.layout == ScreenLayout::FullScreen
                                                                ? screenQuad(1.0f)
                                                                : counterDisc(screen));
    const VkBuffer uniformBuffer = createUniformBuffer();
    // The hud shaders read bindings 0 and 1; the image fills 2-4 as well, which lavapipe needs.
    const VkDescriptorSet set = allocateDescriptorSet(device, shared.descriptorPool, shared.descriptorSetLayout);
    writeDescriptorSetWithThreeTextures(device, set, uniformBuffer, image.view, image.sampler, image.view,
                                        image.sampler, image.view, image.sampler);
    // No shadow map is rendered for this picture, so the image fills that binding too. The layout
    // named here has to be the one the image is in when the draw runs.
    writeImageDescriptor(device, set, image.view, image.sampler, shadowMapBinding,
                         VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Identity matrices: the positions are clip space already.
    UniformBlock uniforms;
    uniforms.mvpMatrix = glm::mat4(1.0f);
    uniforms.modelMatrix = glm::mat4(1.0f);
    uniforms.lightSpaceMatrix = glm::mat4(1.0f);
    uniforms.screenWidth = int32_t(screen.width);
    uniforms.screenHeight = int32_t(screen.height);
    const VkPipeline hudPipeline = session.pipelines().hudPipeline;
    PlayFrameSteps steps;
    // Both steps capture locals by reference, so uniforms, geometry and set must outlive the
    // takePicture call.
    steps.prepareDraws = [&] { kstCopyDataIntoHostCoherentBuffer(uniformBuffer, &uniforms, sizeof(uniforms)); };
    steps.recordDraws = [&](VkCommandBuffer) { recordGeometryDrawInFrame(hudPipeline, geometry, set, 1); };
    // The result is kept rather than returned at once, so that the cleanup below also runs when
    // the picture fails.
    const bool pictureTaken = takePicture(session, outputDir + "/" + preview.pictureName, steps);

    // Vulkan forbids destroying resources that a submitted frame still uses, so the cleanup has to
    // stay behind takePicture.
    kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
    destroyGeometryBuffers(geometry);
    destroyTexture(image);
    return pictureTaken;
}
