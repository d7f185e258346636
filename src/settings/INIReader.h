#pragma once
// Settings reader over inih. The file name is resolved through the asset search.
#include <map>
#include <string>

class INIReader {
public:
    explicit INIReader(std::string filename);

    // 0 on success, the first failing line number, or -1 when the file was not found or not readable.
    int ParseError() const { return parseResult_; }

    std::string Get(const std::string& section, const std::string& name, const std::string& defaultValue) const;
    long GetInteger(const std::string& section, const std::string& name, long defaultValue) const;
    bool GetBoolean(const std::string& section, const std::string& name, bool defaultValue) const;

private:
    static std::string makeKey(const std::string& section, const std::string& name);
    static int storeValue(void* reader, const char* section, const char* name, const char* value);

    int parseResult_ = -1;
    std::map<std::string, std::string> values_;
};
