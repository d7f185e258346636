#include "settings/INIReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <ini.h>

#include "PathUtils/PathUtils.h"
#include "settings/SettingsLineReader.h"

namespace {

std::string toLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

INIReader::INIReader(std::string filename)
{
    // The search finds regular files only: a folder or a FIFO in the settings file's place reads as missing.
    const std::string path = getAssetPath(filename);
    if (!path.empty()) {
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            SettingsLineSource source{file};
            parseResult_ = ini_parse_stream(readWholeSettingsLine, &source, storeValue, this);
            std::fclose(file);
        }
    }
    if (parseResult_ < 0)
        std::cout << "ERROR: Failed to load '" << filename << "'. Using default values instead." << std::endl;
}

std::string INIReader::makeKey(const std::string& section, const std::string& name)
{
    return toLower(section) + "=" + toLower(name);
}

int INIReader::storeValue(void* reader, const char* section, const char* name, const char* value)
{
    std::string& stored = static_cast<INIReader*>(reader)->values_[makeKey(section, name)];
    // A repeated key (or a continuation line) extends the value as inih's own reader does: after a line end,
    // unless the value so far is empty.
    if (!stored.empty())
        stored += '\n';
    stored += value;
    return 1;
}

std::string INIReader::Get(const std::string& section, const std::string& name, const std::string& defaultValue) const
{
    const auto entry = values_.find(makeKey(section, name));
    return entry == values_.end() ? defaultValue : entry->second;
}

long INIReader::GetInteger(const std::string& section, const std::string& name, long defaultValue) const
{
    const std::string text = Get(section, name, "");
    const char* start = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 0);
    return end > start ? value : defaultValue;
}

bool INIReader::GetBoolean(const std::string& section, const std::string& name, bool defaultValue) const
{
    const std::string text = toLower(Get(section, name, ""));
    if (text == "true" || text == "yes" || text == "on" || text == "1")
        return true;
    if (text == "false" || text == "no" || text == "off" || text == "0")
        return false;
    return defaultValue;
}
