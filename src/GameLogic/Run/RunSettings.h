#pragma once
#include <string>

struct CommandLineArgs;

// The renderer settings file; "--init_renderer" replaces it.
extern std::string rendererSettingsPath;

struct WindowSettings {
    int width = 800;
    int height = 800;
    bool fullscreen = false;
    std::string title = "Brindlewick";
};

WindowSettings readWindowSettings();
// Reads "depthtest" from the renderer settings, after "--init_renderer" has chosen the file.
bool readDepthTestSetting(const CommandLineArgs& args);
