// One loadDdsTexture of a 256 x 256 BC1 file with its full mip chain (9 levels), through each barrier path,
// on the game's own bring-up with the framework started. The image and view are released inside the loop, so
// every iteration is a whole upload from file to sampled image.
#include <filesystem>
#include <iostream>
#include <string>

#include <benchmark/benchmark.h>

#include "DdsWriter.h"
#include "ImageView/DdsTexture.h"
#include "TempTree.h"
#include "VulkanKestrel.h"
#include "VulkanTestFixture.h"

namespace {

// Drops the per-upload LOG and CHECK lines; everything else (validation reports among it) goes on.
class QuietUploadLines : public std::streambuf {
public:
    explicit QuietUploadLines(std::streambuf* target) : target_(target) {}

protected:
    // No put area is set, so every character arrives here. Text gathers in line_ until a newline,
    // and then the whole line is either dropped or passed on.
    int overflow(int character) override
    {
        // A call with eof carries no character; returning something other than eof reports
        // success.
        if (character == traits_type::eof())
            return 0;
        line_.push_back(char(character));
        if (character == '\n') {
            // Searching backwards from position 0 can match only there, which makes this a
            // starts-with test.
            const bool quiet = line_.rfind("LOG:     Loading DDS image file", 0) == 0 || line_.rfind("CHECK:   ", 0) == 0;
            if (!quiet)
                target_->sputn(line_.data(), std::streamsize(line_.size()));
            line_.clear();
        }
        return character;
    }
    // Flushes the target only; an unfinished line stays in line_, as it can't be judged before its
    // newline.
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
    std::string line_;
};

std::string writeBenchmarkTexture(const TempTree& scratch)
{
    RgbaImage base{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
    for (uint32_t y = 0; y < 256; ++y)
        for (uint32_t x = 0; x < 256; ++x) {
            // The texel at x 5, y 3 becomes 5, 3, 6, 255.
            uint8_t* texel = &base.rgba[(y * 256 + x) * 4];
            texel[0] = uint8_t(x);
            texel[1] = uint8_t(y);
            texel[2] = uint8_t(x ^ y);
            texel[3] = 255;
        }
    const std::vector<uint8_t> bytes = encodeDds(buildMipChain(base), BlockFormat::BC1);
    return scratch.write("benchmark.dds", std::string(bytes.begin(), bytes.end())).string();
}

// Member order matters: context must exist before the constructor body asks it for the device, and
// scratch before path, whose initializer writes into it. The destructor body runs before the
// members go, so the device is still there for the pool.
struct UploadSession {
    VulkanTestContext context;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    TempTree scratch;
    std::string path = writeBenchmarkTexture(scratch);

    UploadSession()
    {
        VkCommandPoolCreateInfo poolInfo{};
        poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
        poolInfo.queueFamilyIndex = context.vulkan().queueFamilyIndex;
        vkCreateCommandPool(context.vulkan().device, &poolInfo, nullptr, &commandPool);
    }
    ~UploadSession()
    {
        vkDestroyCommandPool(context.vulkan().device, commandPool, nullptr);
    }
};

// Gives the registered benchmarks access to the session main owns; set only while they run.
UploadSession* session = nullptr;

void uploadDdsTexture(benchmark::State& state, bool useSynchronization2)
{
    // Leaves before the timed loop, so this variant reports an error instead of a time.
    if (useSynchronization2 && !synchronization2Enabled) {
        state.SkipWithError("the device offers no VK_KHR_synchronization2");
        return;
    }
    const VulkanBringUp& vulkan = session->context.vulkan();
    for (auto _ : state) {
        DdsTexture texture = loadDdsTexture(vulkan.device, vulkan.queue, session->commandPool, session->path,
                                            useSynchronization2, pfnCmdPipelineBarrier2);
        // The view goes before the image it refers to.
        vkDestroyImageView(vulkan.device, texture.view, nullptr);
        kstDestroyImageAndItsBackingMemory(texture.image);
    }
}

// The name labels the run in the results; the last argument is useSynchronization2.
BENCHMARK_CAPTURE(uploadDdsTexture, Bc1_256x256_FullChain_Synchronization2, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(uploadDdsTexture, Bc1_256x256_FullChain_ClassicBarriers, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    QuietUploadLines quiet(std::cout.rdbuf());
    std::streambuf* previous = std::cout.rdbuf(&quiet);
    {
        // The inner scope ends the session while the filter is still installed, so its shutdown
        // output is filtered too.
        UploadSession uploads;
        session = &uploads;
        benchmark::RunSpecifiedBenchmarks();
        session = nullptr;
    }
    // quiet is destroyed when main returns, and std::cout must not point at it by then.
    std::cout.rdbuf(previous);
    benchmark::Shutdown();
    return 0;
}
