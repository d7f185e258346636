#pragma once
#include <string>

// The renderer settings file; "--init_renderer" replaces it.
extern std::string rendererSettingsPath;

// The whole run of the game; returns the process exit status.
int runGame(int argc, char** argv);
