#include "KstState.h"

namespace kst {

State& state()
{
    // Never destroyed: releasing Vulkan objects is kstDestroyFramework's job, not a static destructor's.
    static State* const theState = new State();
    return *theState;
}

} // namespace kst
