#include "MeshPreview.h"

#include <memory>
#include <optional>
#include <vector>

#include "DdsTextureShelf.h"
#include "FrameToPicture.h"
#include "KstLog.h"
#include "ObjMeshLoading.h"
#include "PreviewDraws.h"
#include "PreviewFraming.h"
#include "PreviewUniforms.h"
#include "ShadowPass.h"
#include "VulkanKestrel.h"
#include "descriptorSetHandling/DescriptorSets.h"

namespace {

// One part's buffers on the GPU, released when the picture is done.
struct PartOnGpu {
    explicit PartOnGpu(const GeometryData& geometry)
        : draw{createAndUploadIntoGpuMemory(geometry), VK_NULL_HANDLE},
          uniformBuffer(kstCreateHostCoherentBufferWithBackingMemory(
              sizeof(PreviewUniformBlock), VK_BUFFER_USAGE_TRANSFER_DST_BIT | VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT))
    {
    }
    ~PartOnGpu()
    {
        kstDestroyHostCoherentBufferAndItsBackingMemory(uniformBuffer);
        destroyGeometryBuffers(draw.geometry);
    }
    PartOnGpu(const PartOnGpu&) = delete;
    PartOnGpu& operator=(const PartOnGpu&) = delete;

    MeshDraw draw; // the set comes from the shared pool and goes with it
    VkBuffer uniformBuffer;
    PreviewUniformBlock uniforms;
};

std::optional<std::vector<LoadedObjMesh>> loadParts(const MeshPreview& preview)
{
    std::vector<LoadedObjMesh> meshes;
    for (const MeshPart& part : preview.parts) {
        std::optional<LoadedObjMesh> mesh = loadObjMesh(part.meshPath);
        if (!mesh)
            return std::nullopt;
        if (mesh->cornersWithAnotherUv > 0)
            KST_LOG_WARNING(part.meshPath + ": " + std::to_string(mesh->cornersWithAnotherUv) +
                            " corners merge into a vertex with another texture coordinate");
        meshes.push_back(std::move(*mesh));
    }
    return meshes;
}

std::vector<glm::vec3> placedPositions(const MeshPreview& preview, const std::vector<LoadedObjMesh>& meshes)
{
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < meshes.size(); ++i)
        for (const glm::vec3& position : meshes[i].geometry.positions)
            points.emplace_back(preview.parts[i].placement * glm::vec4(position, 1.0f));
    return points;
}

// Every binding 1-4 is written, also those the pipeline's shaders do not read: lavapipe needs that.
void writePartSet(PreviewSession& session, const MeshPreview& preview, const std::string& colorTexture,
                  DdsTextureShelf& shelf, const PartOnGpu& part)
{
    VkDevice device = session.vulkan().device;
    const SharedRenderObjects& shared = session.shared();
    const VkImageView color = shelf.view(colorTexture);
    const VkImageView second = shelf.view(preview.secondTexture);
    if (preview.pipeline == SurfacePipeline::Specular)
        writeDescriptorSetWithThreeTextures(device, part.draw.set, part.uniformBuffer, color, shared.colorSampler,
                                            second, shared.metallicSampler, shelf.view(preview.thirdTexture),
                                            shared.normalSampler);
    else
        writeDescriptorSetWithThreeTextures(device, part.draw.set, part.uniformBuffer, color, shared.colorSampler,
                                            second, shared.normalSampler, color, shared.colorSampler);
    const ShadowMap& shadowMap = session.support().shadowMap;
    writeImageDescriptor(device, part.draw.set, shadowMap.depthImageView, shadowMap.sampler,
                         uint32_t(shadowMap.descriptorBinding), VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL);
}

PreviewUniformBlock partUniforms(const PreviewFraming& framing, const ShadowMap& shadowMap, const glm::mat4& placement,
                                 const MaterialFactors& factors, VkExtent2D screen)
{
    PreviewUniformBlock uniforms;
    uniforms.lightSpaceMatrix = lightSpaceMatrix(shadowMap, framing.light);
    uniforms.lightPosition = glm::vec4(glm::vec3(framing.light.position), shadowMap.farPlane);
    uniforms.lightDirection = framing.light.direction;
    uniforms.modelMatrix = framing.modelToPreview * placement;
    uniforms.mvpMatrix = framing.viewProjection * uniforms.modelMatrix;
    uniforms.cameraPosition = glm::vec4(framing.cameraPosition, 1.0f);
    uniforms.screenWidth = int32_t(screen.width);
    uniforms.screenHeight = int32_t(screen.height);
    uniforms.ambientFactor = factors.ambient;
    uniforms.diffuseFactor = factors.diffuse;
    uniforms.specularFactor = factors.specular;
    uniforms.shininess = factors.shininess;
    return uniforms;
}

} // namespace

bool renderMeshPreview(PreviewSession& session, const MeshPreview& preview, const std::string& outputDir)
{
    const std::optional<std::vector<LoadedObjMesh>> meshes = loadParts(preview);
    if (!meshes)
        return false;
    const VkExtent2D screen = session.vulkan().swapchainExtent;
    const PreviewFraming framing =
        framePreview(placedPositions(preview, *meshes), preview.viewFrom, float(screen.width) / float(screen.height));

    const SharedRenderObjects& shared = session.shared();
    ShadowMap& shadowMap = session.support().shadowMap;
    DdsTextureShelf shelf(session.vulkan().device, session.vulkan().queue, shared.commandPool);
    std::vector<std::unique_ptr<PartOnGpu>> parts;
    std::vector<MeshDraw> draws;
    for (size_t i = 0; i < meshes->size(); ++i) {
        const LoadedObjMesh& mesh = (*meshes)[i];
        const std::string colorTexture =
            preview.colorTexture.empty() ? "assets/textures/" + mesh.diffuseTexture : preview.colorTexture;
        if (preview.colorTexture.empty() && mesh.diffuseTexture.empty()) {
            KST_LOG_ERROR(preview.parts[i].meshPath + " names no diffuse texture: the game draws nothing of it");
            return false;
        }
        PartOnGpu& part = *parts.emplace_back(std::make_unique<PartOnGpu>(mesh.geometry));
        part.draw.set = allocateDescriptorSet(session.vulkan().device, shared.descriptorPool, shared.descriptorSetLayout);
        writePartSet(session, preview, colorTexture, shelf, part);
        part.uniforms = partUniforms(framing, shadowMap, preview.parts[i].placement, mesh.factors, screen);
        draws.push_back(part.draw);
    }

    const VkPipeline pipeline = preview.pipeline == SurfacePipeline::Specular ? session.pipelines().specularPipeline
                                                                              : session.pipelines().normalPipeline;
    PlayFrameSteps steps;
    steps.prepareDraws = [&] {
        for (const auto& part : parts)
            kstCopyDataIntoHostCoherentBuffer(part->uniformBuffer, &part->uniforms, sizeof(PreviewUniformBlock));
        renderShadowMap(shadowMap, draws);
    };
    steps.recordDraws = [&](VkCommandBuffer) {
        for (const MeshDraw& draw : draws)
            recordMeshDraw(pipeline, draw);
    };
    return takePicture(session, outputDir + "/" + preview.pictureName, steps);
}
