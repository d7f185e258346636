#include "ScreenPreview.h"

#include "FrameToPicture.h"
#include "PreviewDraws.h"
#include "PreviewUniforms.h"
#include "descriptorSetHandling/SharedDescriptorLayout.h"
#include "VulkanKestrel.h"
#include "descriptorSetHandling/DescriptorSets.h"
#include "ImageView/Texture.h"

namespace {

// The start screen's quad, corners in clip space (y down), the image upright on it.
GeometryData fullScreenQuad()
{
    GeometryData quad;
    quad.positions = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad.indices = {0, 1, 2, 1, 3, 2};
    quad.textureCoordinates = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    quad.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    quad.tangents = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    return quad;
}

// The HUD's pizza counter near the top right.
GeometryData counterDisc(VkExtent2D screen)
{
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
    MeshDraw draw;
    draw.geometry = createAndUploadIntoGpuMemory(preview.layout == ScreenLayout::FullScreen ? fullScreenQuad()
                                                                                              : counterDisc(screen));
    const VkBuffer uniformBuffer = kstCreateHostCoherentBufferWithBackingMemory(
        sizeof(PreviewUniformBlock), VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
    // The hud shaders read bindings 0 and 1; the image fills 2-4 as well, which lavapipe needs.
    draw.set = allocateDescriptorSet(device, shared.descriptorPool, shared.descriptorSetLayout);
    writeDescriptorSetWithThreeTextures(device, draw.set, uniformBuffer, image.view, image.sampler, image.view,
                                        image.sampler, image.view, image.sampler);
    writeImageDescriptor(device, draw.set, image.view, image.sampler, shadowMapBinding,
                         VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);

    // Identity matrices: the positions are clip space already.
    PreviewUniformBlock uniforms;
    uniforms.screenWidth = int32_t(screen.width);
    uniforms.screenHeight = int32_t(screen.height);
    const VkPipeline hudPipeline = session.pipelines().hudPipeline;
    PlayFrameSteps steps;
    steps.prepareDraws = [&] { kstCopyDataIntoHostCoherentBuffer(uniformBuffer, &uniforms, sizeof(uniforms)); };
    steps.recordDraws = [&](VkCommandBuffer) { recordMeshDraw(hudPipeline, draw); };
    const bool pictureTaken = takePicture(session, outputDir + "/" + preview.pictureName, steps);

    kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
    destroyGeometryBuffers(draw.geometry);
    destroyTexture(image);
    return pictureTaken;
}
