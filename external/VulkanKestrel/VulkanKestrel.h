#pragma once
// The Kestrel Vulkan framework: free functions with the prefix kst over one module-wide state.
// Each section below belongs to one area of the framework; keep declarations in their section.
#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

struct GLFWwindow;

// ---- state, initialisation and tear-down -------------------------------------------------

// ---- frame cycle ------------------------------------------------------------------------

// ---- buffers, images and their memory ---------------------------------------------------

// ---- graphics pipelines and hot reload --------------------------------------------------

// ---- DDS image files --------------------------------------------------------------------
