/*
 * Builds the parts of one preview as scene objects, frames camera and light around their placed
 * positions, and hands the play loop two callbacks that draw them. The first callback fills the
 * uniforms and runs the shadow pass, the second records the visible draws. Both capture the locals
 * of the drawing function by reference, which holds because the picture is taken before that
 * function returns.
 */
#include "MeshPreview.h"

#include <memory>
#include <vector>

#include "FrameToPicture.h"
#include "GameLogic/SceneGraph/SceneObject.h"
#include "GameLogic/SceneGraph/SceneShadowDraws.h"
#include "KstLog.h"
#include "PreviewFraming.h"
#include "VulkanKestrel.h"
#include "shadowMap/ShadowPass.h"
#include "vulkanInitialization/VulkanBringUp.h"

namespace {

// The parts of one picture under a root of their own, each built by the game's textured construction. The
// geometry buffers go with the picture; the DDS images stay with the framework, as the game's objects leave them.
class PreviewScene {
public:
    explicit PreviewScene(PreviewSession& session) : session_(session), root_(std::make_shared<SceneNode>()) {}
    // Runs when the drawing function returns, on its failure paths too, and frees the buffers of
    // the parts built so far. After a picture the GPU is already idle, because takePicture waits
    // for it.
    ~PreviewScene()
    {
        for (const std::shared_ptr<SceneObject>& part : parts_)
            destroyGeometryBuffers(part->geometryBuffers);
    }
    PreviewScene(const PreviewScene&) = delete;
    PreviewScene& operator=(const PreviewScene&) = delete;

    // Raises std::runtime_error when the mesh does not load.
    SceneObject& build(const TexturedObjectRecipe& recipe, bool castsShadow)
    {
        const VulkanBringUp& vulkan = session_.vulkan();
        const SharedRenderObjects& shared = session_.shared();
        auto part = std::make_shared<SceneObject>(vulkan.device, vulkan.physicalDevice, shared.descriptorPool,
                                                  shared.descriptorSetLayout, vulkan.queue);
        buildTexturedObject(*part, recipe, {shared.commandPool, synchronization2Enabled, pfnCmdPipelineBarrier2},
                            session_.support().shadowMap);
        // Appended once per call, so parts_ keeps the order of the calls; placedPositions and
        // prepareDraws rely on that when they pair parts_[i] with preview.parts[i]. The shadow
        // root receives casters only, while parts_ receives every part, so a part without a shadow
        // is still drawn.
        parts_.push_back(part);
        if (castsShadow)
            root_->addChild(part);
        return *part;
    }

    const std::vector<std::shared_ptr<SceneObject>>& parts() const { return parts_; }
    SceneNode& shadowCasters() { return *root_; }

private:
    PreviewSession& session_;
    std::shared_ptr<SceneNode> root_;
    std::vector<std::shared_ptr<SceneObject>> parts_;
};

// Expects one built part for each preview part, in the same order. A placement that translates by
// 2.3 along X takes the mesh point (0, 0, 0) to (2.3, 0, 0), so the framing covers the assembled
// model and not the parts piled at their own origins.
std::vector<glm::vec3> placedPositions(const MeshPreview& preview, const PreviewScene& scene)
{
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < scene.parts().size(); ++i)
        for (const glm::vec3& position : scene.parts()[i]->geometryData.positions)
            points.emplace_back(preview.parts[i].placement * glm::vec4(position, 1.0f));
    return points;
}

bool drawsSomething(const SceneObject& part)
{
    return part.descriptorSet != VK_NULL_HANDLE || !part.materialDescriptorSets.empty();
}

// As the scooter (one set) and every other object (a draw per textured material) record theirs.
void drawPart(SceneObject& part, VkPipeline pipeline)
{
    if (part.descriptorSet != VK_NULL_HANDLE)
        part.drawGeometry(pipeline, part.geometryBuffers, part.descriptorSet, 1);
    else
        part.drawMaterials(pipeline);
}

} // namespace

bool renderMeshPreview(PreviewSession& session, const MeshPreview& preview, const std::string& outputDir)
{
    PreviewScene scene(session);
    for (const MeshPart& part : preview.parts) {
        try {
            if (!drawsSomething(scene.build(part.recipe, preview.castsShadow))) {
                KST_LOG_ERROR(part.recipe.meshPath + " names no diffuse texture: the game draws nothing of it");
                return false;
            }
        } catch (const kst::PrintedError&) {
            // Handlers are tried in order, so a PrintedError arrives here first even if it is a
            // runtime_error as well.
            throw; // the fatal path, which has terminated GLFW: nothing more can be drawn
        } catch (const std::runtime_error& error) {
            KST_LOG_ERROR(error.what());
            return false;
        }
    }
    const VkExtent2D screen = session.vulkan().swapchainExtent;
    const PreviewFraming framing =
        framePreview(placedPositions(preview, scene), preview.viewFrom, float(screen.width) / float(screen.height));
    const glm::vec4 screenSize(float(screen.width), float(screen.height), 0.0f, 0.0f);

    ShadowMap& shadowMap = session.support().shadowMap;
    // One light feeds both the shadow draws and the parts' uniforms, so shading and shadows agree.
    SpotLight light = framing.light;
    SceneShadowDraws shadowDraws(scene.shadowCasters(), light);
    const VkPipeline pipeline = preview.pipeline == SurfacePipeline::Specular ? session.pipelines().specularPipeline
                                                                              : session.pipelines().normalPipeline;
    PlayFrameSteps steps;
    steps.prepareDraws = [&] {
        for (size_t i = 0; i < scene.parts().size(); ++i) {
            SceneObject& part = *scene.parts()[i];
            part.updateLightUniforms(shadowMap, light);
            // Read from right to left: the part is first placed in the picture's model space, then
            // the whole model is centred and scaled. The other order would apply the placement's
            // offsets unscaled.
            const glm::mat4 model = framing.modelToPreview * preview.parts[i].placement;
            part.uniforms.cameraPosition = glm::vec4(framing.cameraPosition, 1.0f);
            part.writeScreenUniforms(model, framing.viewProjection * model, &screenSize, 0);
        }
        // Comes after the loop, when every part has its light and matrices for this frame.
        runShadowPass(shadowMap, shadowDraws);
    };
    steps.recordDraws = [&](VkCommandBuffer) {
        for (const std::shared_ptr<SceneObject>& part : scene.parts())
            drawPart(*part, pipeline);
    };
    return takePicture(session, outputDir + "/" + preview.pictureName, steps);
}
