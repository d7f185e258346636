#pragma once
// What a sampler or image view that cannot be created does to its caller: each caller keeps its own message and
// its own way of failing. The creating function passes its own __FILE__ and __LINE__ for the source tail.
#include <string>

#include <vulkan/vulkan.h>

class CreationFailure {
public:
    // The Vulkan check line for any result, then the fatal path with `message` for any result but VK_SUCCESS.
    static CreationFailure fatalAfterCheckLine(std::string message);
    // The fatal path with `message` for any result but VK_SUCCESS; nothing is printed on success.
    static CreationFailure fatal(std::string message);
    // std::runtime_error(message) for any result but VK_SUCCESS; nothing is printed.
    static CreationFailure raised(std::string message);

    void check(VkResult result, const char* file, int line) const;

private:
    enum class Kind { fatalAfterCheckLine, fatal, raised };
    CreationFailure(Kind kind, std::string message);

    Kind kind_;
    std::string message_;
};
