#pragma once
// A scratch folder that a "threadsafe" death test's child shares with its parent. The child starts afresh and
// runs the test body again from its start, so it would make a folder of its own; instead the parent makes the
// folder and hands its path down in the environment, where the child's copy of this object finds it. Only the
// parent removes it.
#include <cstdlib>
#include <filesystem>

#include "ScratchFolder.h"

class ScratchSharedWithChild {
public:
    ScratchSharedWithChild()
    {
        if (const char* inherited = std::getenv(variable)) {
            root_ = inherited;
            return;
        }
        root_ = makeScratchFolder("brindlewick-shared-");
        owned_ = true;
        setenv(variable, root_.c_str(), 1);
    }
    ~ScratchSharedWithChild()
    {
        if (!owned_)
            return;
        unsetenv(variable);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchSharedWithChild(const ScratchSharedWithChild&) = delete;
    ScratchSharedWithChild& operator=(const ScratchSharedWithChild&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    static constexpr const char* variable = "BRINDLEWICK_TEST_SHARED_SCRATCH";
    std::filesystem::path root_;
    bool owned_ = false;
};
