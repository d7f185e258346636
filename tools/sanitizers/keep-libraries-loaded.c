// Preloaded into the sanitizer runs: a dlclose that leaves every library loaded. The Vulkan loader
// unloads the driver and the validation layer before LeakSanitizer looks, and the frames of their
// leaks would then name no module, so that no suppression by library name could match them.
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
