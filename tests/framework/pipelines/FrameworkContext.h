#pragma once
// The test fixture's Vulkan bring-up with the framework started on it. Pipelines a test leaves behind
// fail it, and are destroyed before the framework stops so that nothing outlives the device.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VulkanKestrel.h"
#include "VulkanTestFixture.h"

class FrameworkContext {
public:
    explicit FrameworkContext(const VulkanTestOptions& options = {});
    ~FrameworkContext();
    FrameworkContext(const FrameworkContext&) = delete;
    FrameworkContext& operator=(const FrameworkContext&) = delete;

    GLFWwindow* window() const { return context_.window(); }
    VulkanBringUp& vulkan() { return context_.vulkan(); }
    // Idempotent; the destructor calls it.
    void tearDown();

private:
    VulkanTestContext context_;
};

class FrameworkTest : public ::testing::Test {
protected:
    explicit FrameworkTest(const VulkanTestOptions& options = {}) : options_(options) {}
    void SetUp() override { framework_ = std::make_unique<FrameworkContext>(options_); }
    void TearDown() override { framework_.reset(); }

    FrameworkContext& framework() { return *framework_; }

private:
    VulkanTestOptions options_;
    std::unique_ptr<FrameworkContext> framework_;
};

// What the call printed on standard output (C++ streams and C standard I/O alike). The text is printed
// again afterwards, so that validation reports among it still reach the harness's gate.
std::string stdoutOf(const std::function<void()>& call);

// kstDestroyGraphicsPipeline destroys at once, so wait for the frames that may still use the pipelines.
void destroyPipelinesWhenIdle(std::initializer_list<VkPipeline> pipelines);

// A config with the covering triangle's layout: no vertex input, no descriptor bindings.
KstGraphicsPipelineConfig bareConfig(const char* vertexSource, const char* fragmentSource);

// One frame of the framework's cycle that binds each pipeline in turn and draws the covering triangle.
void drawFrame(const std::vector<VkPipeline>& pipelines);

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};
std::ostream& operator<<(std::ostream& out, const Rgb& color);

// drawFrame, reading the swapchain image back after the frame's commands are submitted: the pixel at (x, y).
Rgb drawFrameAndReadPixel(FrameworkContext& framework, const std::vector<VkPipeline>& pipelines, uint32_t x,
                          uint32_t y, const std::filesystem::path& scratchFolder);
