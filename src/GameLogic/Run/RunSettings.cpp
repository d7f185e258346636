/*
 * Reads the window and renderer settings from INI files, with a default standing in for a key that
 * is absent.
 */
#include "GameLogic/Run/RunSettings.h"

#include <algorithm>
#include <climits>

#include "Utils/CommandLineArgs.h"
#include "settings/INIReader.h"

std::string rendererSettingsPath = "assets/settings/renderer_standard.ini";

namespace {

int readInt(const INIReader& reader, const char* section, const char* name, int defaultValue)
{
    // The reader returns a long, which may be wider than int. Where it has 64 bits, 5000000000
    // becomes INT_MAX instead of a wrapped number.
    return static_cast<int>(std::clamp<long>(reader.GetInteger(section, name, defaultValue), INT_MIN, INT_MAX));
}

} // namespace

WindowSettings readWindowSettings()
{
    const INIReader reader("assets/settings/window.ini");
    WindowSettings settings;
    settings.width = readInt(reader, "window", "width", settings.width);
    settings.height = readInt(reader, "window", "height", settings.height);
    settings.fullscreen = reader.GetBoolean("window", "fullscreen", settings.fullscreen);
    settings.title = reader.Get("window", "title", settings.title);
    return settings;
}

bool readDepthTestSetting(const CommandLineArgs& args)
{
    // The choice is stored in the global, so it also holds for code that reads
    // rendererSettingsPath afterwards.
    if (args.initRenderer)
        rendererSettingsPath = args.initRendererPath;
    const INIReader reader(rendererSettingsPath);
    return reader.GetBoolean("renderer", "depthtest", true);
}
