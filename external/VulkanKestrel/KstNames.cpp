// Name tables by integer value, so that they stay exactly as listed whatever the headers add.
#include "KstLog.h"

#include <string>

namespace kst {

// Listed codes return string literals, which last for the whole run. Any other code comes back as
// its decimal number in one shared static string, so that pointer shows the right text only until
// the next unlisted code is converted; copy it if it has to last longer.
const char* to_string(VkResult result)
{
    // There is no default case: an unlisted value leaves the switch and reaches the number below.
    // Two cases with the same integer would not compile, so a value for which the headers have a
    // second name can have just one row here.
    switch (static_cast<int>(result)) {
    case 0: return "VK_SUCCESS";
    case 1: return "VK_NOT_READY";
    case 2: return "VK_TIMEOUT";
    case 3: return "VK_EVENT_SET";
    case 4: return "VK_EVENT_RESET";
    case 5: return "VK_INCOMPLETE";
    case 1000001003: return "VK_SUBOPTIMAL_KHR";
    case 1000268000: return "VK_THREAD_IDLE_KHR";
    case 1000268001: return "VK_THREAD_DONE_KHR";
    case 1000268002: return "VK_OPERATION_DEFERRED_KHR";
    case 1000268003: return "VK_OPERATION_NOT_DEFERRED_KHR";
    case 1000297000: return "VK_PIPELINE_COMPILE_REQUIRED_EXT";
    case -1: return "VK_ERROR_OUT_OF_HOST_MEMORY";
    case -2: return "VK_ERROR_OUT_OF_DEVICE_MEMORY";
    case -3: return "VK_ERROR_INITIALIZATION_FAILED";
    case -4: return "VK_ERROR_DEVICE_LOST";
    case -5: return "VK_ERROR_MEMORY_MAP_FAILED";
    case -6: return "VK_ERROR_LAYER_NOT_PRESENT";
    case -7: return "VK_ERROR_EXTENSION_NOT_PRESENT";
    case -8: return "VK_ERROR_FEATURE_NOT_PRESENT";
    case -9: return "VK_ERROR_INCOMPATIBLE_DRIVER";
    case -10: return "VK_ERROR_TOO_MANY_OBJECTS";
    case -11: return "VK_ERROR_FORMAT_NOT_SUPPORTED";
    case -12: return "VK_ERROR_FRAGMENTED_POOL";
    case -13: return "VK_ERROR_UNKNOWN";
    case -1000000000: return "VK_ERROR_SURFACE_LOST_KHR";
    case -1000000001: return "VK_ERROR_NATIVE_WINDOW_IN_USE_KHR";
    case -1000001004: return "VK_ERROR_OUT_OF_DATE_KHR";
    case -1000003001: return "VK_ERROR_INCOMPATIBLE_DISPLAY_KHR";
    case -1000011001: return "VK_ERROR_VALIDATION_FAILED_EXT";
    case -1000012000: return "VK_ERROR_INVALID_SHADER_NV";
    case -1000158000: return "VK_ERROR_INVALID_DRM_FORMAT_MODIFIER_PLANE_LAYOUT_EXT";
    case -1000069000: return "VK_ERROR_OUT_OF_POOL_MEMORY";
    case -1000072003: return "VK_ERROR_INVALID_EXTERNAL_HANDLE";
    case -1000161000: return "VK_ERROR_FRAGMENTATION";
    case -1000174001: return "VK_ERROR_NOT_PERMITTED_EXT";
    case -1000255000: return "VK_ERROR_FULL_SCREEN_EXCLUSIVE_MODE_LOST_EXT";
    case -1000257000: return "VK_ERROR_INVALID_OPAQUE_CAPTURE_ADDRESS";
    }
    // Static because the caller gets a bare pointer into it; the buffer of a local string would be
    // gone after the return.
    static std::string unnamedResult;
    unnamedResult = std::to_string(static_cast<int>(result));
    return unnamedResult.c_str();
}

// The stage value is the index into the table, so the order of the rows is the mapping: 4 gives
// GLSLANG_STAGE_FRAGMENT. The result is returned by value, so results do not overwrite each other
// here.
std::string to_string(glslang_stage_t stage)
{
    static const char* const names[] = {
        "GLSLANG_STAGE_VERTEX",       "GLSLANG_STAGE_TESSCONTROL", "GLSLANG_STAGE_TESSEVALUATION",
        "GLSLANG_STAGE_GEOMETRY",     "GLSLANG_STAGE_FRAGMENT",    "GLSLANG_STAGE_COMPUTE",
        "GLSLANG_STAGE_RAYGEN_NV",    "GLSLANG_STAGE_INTERSECT_NV", "GLSLANG_STAGE_ANYHIT_NV",
        "GLSLANG_STAGE_CLOSESTHIT_NV", "GLSLANG_STAGE_MISS_NV",     "GLSLANG_STAGE_CALLABLE_NV",
        "GLSLANG_STAGE_TASK_NV",      "GLSLANG_STAGE_MESH_NV",
    };
    const int value = static_cast<int>(stage);
    // The table has 14 rows: 13 is the last value with a name, 14 becomes the text 14. The value
    // is signed, so the lower bound keeps a negative one from indexing before the table.
    if (value >= 0 && value < static_cast<int>(sizeof(names) / sizeof(names[0])))
        return names[value];
    return std::to_string(value);
}

} // namespace kst
