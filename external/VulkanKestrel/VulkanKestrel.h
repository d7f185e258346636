#pragma once
// The Kestrel Vulkan framework: free functions with the prefix kst over one module-wide state.
// Each section below belongs to one area of the framework; keep declarations in their section.
#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

struct GLFWwindow;

// ---- state, initialisation and tear-down -------------------------------------------------

// One attachment image of one swapchain image; a null imageHandle means the attachment is absent.
// VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT in imageUsage marks a depth attachment.
struct KstSwapchainImageDetails {
    VkImage imageHandle = VK_NULL_HANDLE;
    VkFormat imageFormat = VK_FORMAT_UNDEFINED;
    VkImageUsageFlags imageUsage = 0;
    VkClearValue clearValue{};
};

// The attachments of one framebuffer; a depth part left alone means no depth attachment.
struct KstSwapchainFramebufferComposition {
    KstSwapchainImageDetails colorAttachmentImageDetails;
    KstSwapchainImageDetails depthAttachmentImageDetails;
};

struct KstSwapchainConfig {
    VkSwapchainKHR swapchainHandle = VK_NULL_HANDLE;
    VkExtent2D imageExtent{0, 0};
    // One entry per swapchain image, in the order the swapchain returns its images.
    std::vector<KstSwapchainFramebufferComposition> swapchainImages;
};

// Instance extensions the framework would like ("VK_EXT_debug_utils"); callable at any time.
const char** kstGetRequiredInstanceExtensions(uint32_t* count);

// Takes over the game's Vulkan objects (the queue must be of family 0) and builds the render pass,
// framebuffers, frame synchronisation and command pool. Returns true; every failure is fatal or raises.
bool kstInitFramework(VkInstance instance, VkSurfaceKHR surface, VkPhysicalDevice physicalDevice, VkDevice device,
                      VkQueue queue, const KstSwapchainConfig& swapchainConfig);

VkDevice kstGetDevice();

// Waits for the device, then releases everything kstInitFramework built, the buffers and images still
// registered with the framework and the pipelines still waiting for deferred destruction. Fatal when the
// framework is not running.
void kstDestroyFramework();

// ---- frame cycle ------------------------------------------------------------------------

// Per frame, in this order: kstWaitForNextSwapchainImage, kstStartRecordingCommands, draws into
// kstGetCurrentCommandBuffer(), kstEndRecordingCommands, kstPresentCurrentSwapchainImage.

// Blocks until the GPU has finished the frame presented last, so that the buffers it read (uniforms) may be
// rewritten before the next frame begins.
void kstWaitForPreviousFrame();
// Begins a frame: waits for the frame slot and acquires the next image; returns the seconds waited.
double kstWaitForNextSwapchainImage();
void kstStartRecordingCommands();
VkCommandBuffer kstGetCurrentCommandBuffer();
// Binds the pipeline currently standing for the given handle (the handle itself when unknown).
void kstCmdBindPipeline(VkCommandBuffer commandBuffer, VkPipelineBindPoint bindPoint, VkPipeline pipeline);
VkPipelineLayout kstGetLayoutForPipeline(VkPipeline pipeline);
void kstEndRecordingCommands();
void kstPresentCurrentSwapchainImage();
uint32_t kstGetCurrentSwapchainImageIndex();

inline void kstBindDescriptorSetToPipeline(VkDescriptorSet set, VkPipeline pipeline)
{
    vkCmdBindDescriptorSets(kstGetCurrentCommandBuffer(), VK_PIPELINE_BIND_POINT_GRAPHICS,
                            kstGetLayoutForPipeline(pipeline), 0, 1, &set, 0, nullptr);
}

// ---- buffers, images and their memory ---------------------------------------------------

// Host-visible buffers bound to fresh memory that the framework remembers and frees on destroy.
VkBuffer kstCreateHostCoherentBufferWithBackingMemory(VkDeviceSize size, VkBufferUsageFlags usage);
// As above with VK_BUFFER_USAGE_TRANSFER_DST_BIT added, holding a copy of size bytes at data.
VkBuffer kstCreateHostCoherentBufferWithData(const void* data, VkDeviceSize size, VkBufferUsageFlags usage);
// Fatal unless 1 to (buffer size - offset) bytes come from non-null data.
void kstCopyDataIntoHostCoherentBuffer(VkBuffer buffer, VkDeviceSize offset, const void* data, VkDeviceSize size);
void kstCopyDataIntoHostCoherentBuffer(VkBuffer buffer, const void* data, VkDeviceSize size);
void kstDestroyHostCoherentBufferAndItsBackingMemory(VkBuffer buffer);

// Device-local 2D images with a full mip chain, on the framework's devices; a width or height of 0 is fatal.
VkImage kstCreateDeviceLocalImageWithBackingMemory(uint32_t width, uint32_t height, VkFormat format,
                                                   VkImageUsageFlags usage, uint32_t arrayLayers,
                                                   VkImageCreateFlags createFlags);
// The same on explicit devices with one layer; usable before kstInitFramework.
VkImage kstCreateDeviceLocalImageWithBackingMemory(VkPhysicalDevice physicalDevice, VkDevice device, uint32_t width,
                                                   uint32_t height, VkFormat format, VkImageUsageFlags usage);
void kstDestroyImageAndItsBackingMemory(VkImage image);

// Plain memory that the caller binds and frees itself; only while the framework runs.
VkDeviceMemory kstAllocateMemoryForGivenRequirements(VkDeviceSize size, const VkMemoryRequirements& requirements,
                                                     VkMemoryPropertyFlags propertyFlags);

// ---- graphics pipelines and hot reload --------------------------------------------------

// What a graphics pipeline on the framework's render pass is made of. Copies share the two string
// pointers; the framework keeps its own copies of the texts they name.
struct KstGraphicsPipelineConfig {
    // Paths of the GLSL files, or the GLSL texts themselves when the sources are in memory.
    const char* vertexShaderPath = nullptr;
    const char* fragmentShaderPath = nullptr;
    std::vector<VkVertexInputBindingDescription> vertexInputBindings;
    std::vector<VkVertexInputAttributeDescription> vertexInputAttributes;
    VkPolygonMode polygonMode = VK_POLYGON_MODE_FILL;
    VkCullModeFlags cullMode = VK_CULL_MODE_NONE;
    // The bindings of the pipeline's one descriptor set layout (set 0).
    std::vector<VkDescriptorSetLayoutBinding> descriptorSetLayoutBindings;
    bool enableAlphaBlending = false;
};

// Compiles the two GLSL shaders and builds the pipeline; fatal when a shader does not compile. The returned
// handle stays valid until kstDestroyGraphicsPipeline, also after hot reloads replaced what stands for it.
VkPipeline kstCreateGraphicsPipeline(const KstGraphicsPipelineConfig& config, bool sourcesInMemory);

// Releasing key with exactly mods held asks for a rebuild of every pipeline; other key events and the
// reload key itself still reach the key callback installed before.
void kstEnablePipelineHotReloading(GLFWwindow* window, int key, int mods);
// Call right after every glfwPollEvents: runs the rebuild that the hot-reload key asked for during it.
void kstHandlePendingHotReload();
// Rebuilds every pipeline from its sources now; one that fails to compile keeps its previous version.
void kstHotReloadPipelines();

void kstDestroyGraphicsPipeline(VkPipeline pipeline);


// ---- DDS image files --------------------------------------------------------------------

// Format and extent of one mip level of a BC1, BC2 or BC3 DDS file; the format is always the sRGB variant.
struct KstDdsImageInfo {
    VkFormat imageFormat = VK_FORMAT_UNDEFINED;
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
};

// Each call reads the whole file again, unless a KstDdsFileHold holds it. A missing or unreadable file, a level
// beyond the last and a format other than BC1-BC3 are fatal.
KstDdsImageInfo kstGetDdsImageInfo(const char* path);
KstDdsImageInfo kstGetDdsImageLevelInfo(const char* path, uint32_t level);
// A new host-coherent buffer (transfer source and destination) holding exactly the level's bytes; the caller
// releases it with kstDestroyHostCoherentBufferAndItsBackingMemory.
VkBuffer kstLoadDdsImageLevelIntoHostCoherentBuffer(const char* path, uint32_t level);
VkBuffer kstLoadDdsImageLayerLevelIntoHostCoherentBuffer(const char* path, uint32_t layer, uint32_t level);

// While it lives, the four calls above read the file at `path` once, when the hold is made, and answer from
// that reading: an upload that asks for the info and then for every level reads its file once. One hold at a
// time; other paths are read as usual.
class KstDdsFileHold {
public:
    explicit KstDdsFileHold(const std::string& path);
    ~KstDdsFileHold();
    KstDdsFileHold(const KstDdsFileHold&) = delete;
    KstDdsFileHold& operator=(const KstDdsFileHold&) = delete;
};
