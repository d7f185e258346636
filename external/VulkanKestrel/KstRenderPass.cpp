/*
 * Builds a render pass with a single graphics subpass from a list of attachments, and returns it
 * with two facts found on the way: whether it has depth, and the destination stages of its
 * incoming dependency. Each attachment is described by itself, then referenced by index as colour
 * or depth; the presence of a depth reference decides which stages and accesses the incoming
 * dependency covers. The create info only points to the local descriptions, references and
 * dependencies, so they must stay alive and unmoved until the create call returns.
 */
#include "KstInitSteps.h"

namespace kst {

namespace {

// Both kinds are cleared on load, so starting from the undefined layout, which lets old contents
// be discarded, loses nothing. Depth is not stored, so no later pass can rely on the depth values
// written in this one.
vk::AttachmentDescription describeAttachment(const KstSwapchainImageDetails& details)
{
    const bool depth = isDepthAttachment(details);
    return vk::AttachmentDescription{}
        .setFormat(vk::Format(details.imageFormat))
        .setSamples(vk::SampleCountFlagBits::e1)
        .setLoadOp(vk::AttachmentLoadOp::eClear)
        .setStoreOp(depth ? vk::AttachmentStoreOp::eDontCare : vk::AttachmentStoreOp::eStore)
        .setStencilLoadOp(vk::AttachmentLoadOp::eDontCare)
        .setStencilStoreOp(vk::AttachmentStoreOp::eDontCare)
        .setInitialLayout(vk::ImageLayout::eUndefined)
        .setFinalLayout(depth ? vk::ImageLayout::eDepthStencilAttachmentOptimal : vk::ImageLayout::ePresentSrcKHR);
}

// The acquire semaphore is waited on at the colour-attachment output stage, so that stage must be in the
// source scope of the incoming dependency: only then is the image's layout transition ordered after the
// acquire.
vk::SubpassDependency incomingDependency(bool withDepth)
{
    using Stage = vk::PipelineStageFlagBits;
    using Access = vk::AccessFlagBits;
    vk::SubpassDependency dependency{};
    dependency.setSrcSubpass(VK_SUBPASS_EXTERNAL).setDstSubpass(0);
    // The depth clear and depth tests run at the fragment-test stages, so these stand on both
    // sides: a new clear waits for earlier depth writes to the same image. Transfer writes are a
    // source in both branches, which makes earlier copies visible to fragment shader reads.
    if (withDepth) {
        dependency
            .setSrcStageMask(Stage::eTransfer | Stage::eColorAttachmentOutput | Stage::eEarlyFragmentTests |
                             Stage::eLateFragmentTests)
            .setDstStageMask(Stage::eFragmentShader | Stage::eEarlyFragmentTests | Stage::eLateFragmentTests |
                             Stage::eColorAttachmentOutput)
            .setSrcAccessMask(Access::eTransferWrite | Access::eDepthStencilAttachmentWrite)
            .setDstAccessMask(Access::eShaderRead | Access::eColorAttachmentWrite |
                              Access::eDepthStencilAttachmentRead | Access::eDepthStencilAttachmentWrite);
    } else {
        dependency.setSrcStageMask(Stage::eTransfer | Stage::eColorAttachmentOutput)
            .setDstStageMask(Stage::eFragmentShader | Stage::eColorAttachmentOutput)
            .setSrcAccessMask(Access::eTransferWrite)
            .setDstAccessMask(Access::eShaderRead | Access::eColorAttachmentWrite);
    }
    return dependency;
}

// Bottom of pipe with no destination access holds back no later stage. Work that uses the image
// after the pass therefore needs synchronisation of its own, such as a semaphore before
// presentation.
vk::SubpassDependency outgoingDependency()
{
    return vk::SubpassDependency{}
        .setSrcSubpass(0)
        .setDstSubpass(VK_SUBPASS_EXTERNAL)
        .setSrcStageMask(vk::PipelineStageFlagBits::eColorAttachmentOutput)
        .setDstStageMask(vk::PipelineStageFlagBits::eBottomOfPipe)
        .setSrcAccessMask(vk::AccessFlagBits::eColorAttachmentWrite);
}

} // namespace

FrameworkRenderPass createFrameworkRenderPass(vk::Device device,
                                              const std::vector<KstSwapchainImageDetails>& attachments)
{
    std::vector<vk::AttachmentDescription> descriptions;
    std::vector<vk::AttachmentReference> colorReferences;
    std::vector<vk::AttachmentReference> depthReferences;
    // The index is the position in the caller's list, so a framebuffer for this pass must give its
    // image views in the same order. A colour image followed by a depth image yields colour
    // reference 0 and depth reference 1.
    for (uint32_t index = 0; index < attachments.size(); ++index) {
        descriptions.push_back(describeAttachment(attachments[index]));
        if (isDepthAttachment(attachments[index]))
            depthReferences.emplace_back(index, vk::ImageLayout::eDepthStencilAttachmentOptimal);
        else
            colorReferences.emplace_back(index, vk::ImageLayout::eColorAttachmentOptimal);
    }

    FrameworkRenderPass result;
    result.hasDepthAttachment = !depthReferences.empty();
    // Built after the loop because it keeps pointers into both reference vectors, and a further
    // insertion could move their storage. Without depth the pointer must be null, as front() on an
    // empty vector is undefined.
    const vk::SubpassDescription subpass = vk::SubpassDescription{}
                                               .setPipelineBindPoint(vk::PipelineBindPoint::eGraphics)
                                               .setColorAttachments(colorReferences)
                                               .setPDepthStencilAttachment(
                                                   result.hasDepthAttachment ? &depthReferences.front() : nullptr);
    const vk::SubpassDependency dependencies[] = {incomingDependency(result.hasDepthAttachment),
                                                  outgoingDependency()};
    // Taken from the dependency itself so that the two cannot drift apart; with depth it also
    // contains the early and late fragment tests.
    result.acquireWaitStageMask = static_cast<VkPipelineStageFlags>(dependencies[0].dstStageMask);

    const auto createInfo = vk::RenderPassCreateInfo{}
                                .setAttachments(descriptions)
                                .setSubpasses(subpass)
                                .setDependencies(dependencies);
    // The owning form is used for its error name; the framework destroys the render pass itself.
    result.renderPass = device.createRenderPassUnique(createInfo).release();
    return result;
}

} // namespace kst
