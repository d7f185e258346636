#pragma once
// A scratch folder that a "threadsafe" death test's child shares with its parent. The child starts afresh and
// runs the test body again from its start, so it would make a folder of its own; instead the parent makes the
// folder and hands its path down in the environment, where the child's copy of this object finds it. Only the
// parent removes it.
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "TempTree.h"

class ScratchSharedWithChild {
public:
    ScratchSharedWithChild()
    {
        if (const char* inherited = std::getenv(variable)) {
            root_ = inherited;
            return;
        }
        root_ = owned_.emplace().root();
        setenv(variable, root_.c_str(), 1);
    }
    ~ScratchSharedWithChild()
    {
        if (owned_)
            unsetenv(variable);
    }
    ScratchSharedWithChild(const ScratchSharedWithChild&) = delete;
    ScratchSharedWithChild& operator=(const ScratchSharedWithChild&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    static constexpr const char* variable = "BRINDLEWICK_TEST_SHARED_SCRATCH";
    std::optional<TempTree> owned_; // the parent's, removed with it
    std::filesystem::path root_;
};
