/*
 * Packs a message with a way of failing, so that a creating function can report a bad VkResult as
 * its caller wishes. The named functions choose the way, and check acts on it later.
 */
#include "ImageView/CreationFailure.h"

#include <stdexcept>
#include <utility>

#include "KstLog.h"

CreationFailure CreationFailure::fatalAfterCheckLine(std::string message)
{
    return {Kind::fatalAfterCheckLine, std::move(message)};
}

CreationFailure CreationFailure::fatal(std::string message)
{
    return {Kind::fatal, std::move(message)};
}

CreationFailure CreationFailure::raised(std::string message)
{
    return {Kind::raised, std::move(message)};
}

CreationFailure::CreationFailure(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

void CreationFailure::check(VkResult result, const char* file, int line) const
{
    switch (kind_) {
    case Kind::fatalAfterCheckLine:
        kst::checkVulkanResultOrFatal(result, message_, file, line);
        return;
    case Kind::fatal:
        // Positive codes such as VK_INCOMPLETE count as failures too.
        if (result != VK_SUCCESS)
            kst::fatal(message_, file, line);
        return;
    // The file and line are dropped; the exception carries only the message.
    case Kind::raised:
        if (result != VK_SUCCESS)
            throw std::runtime_error(message_);
        return;
    }
}
