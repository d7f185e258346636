#pragma once
// An object that is built and never destroyed, such as the Vulkan a death test's child starts and leaves to
// the end of the process. Under LeakSanitizer the object is marked as left on purpose, so that neither it nor
// what it holds is reported as a leak.
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define BRINDLEWICK_LEAK_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define BRINDLEWICK_LEAK_SANITIZER 1
#endif
#endif
#ifdef BRINDLEWICK_LEAK_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

template <class T, class... Args>
T& intendedLeak(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
#ifdef BRINDLEWICK_LEAK_SANITIZER
    __lsan_ignore_object(object);
#endif
    return *object;
}
