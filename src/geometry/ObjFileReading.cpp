/*
 * Screens the text of an OBJ file line by line before tinyobjloader parses it, and reads the
 * material files for that parse. The check cuts a line into words and returns a message for the
 * first line it refuses, so an empty result lets the load go on. The material reader runs later,
 * as a callback of the parse, and keeps the path of the first file it could not read for the
 * loader to ask for afterwards.
 */
#include "geometry/ObjFileReading.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "files/RegularFile.h"

namespace {

constexpr std::string_view blanks = " \t\r";

// The next blank-separated word of `line`, taken off its front; empty at the end of the line.
std::string_view takeWord(std::string_view& line)
{
    const std::size_t start = line.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    // The last word has no blank after it, so find_first_of gives npos, which the minimum turns
    // into the end of the line.
    const std::size_t end = std::min(line.find_first_of(blanks), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

// Whether `word` starts with a number that a 32-bit float cannot hold, as tinyobjloader reads it into one. A word
// that is no number at all is left to the reader.
bool startsWithNonFiniteNumber(std::string_view word)
{
    // from_chars takes a minus sign but no plus, so without this step +nan would pass as no number
    // at all.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end == word.data())
        return false;
    // 1e400 overflows even the double and leaves value at 0, so only the error code shows it; 1e39
    // fits the double but not the float.
    return error == std::errc::result_out_of_range || !std::isfinite(static_cast<float>(value));
}

std::string atLine(const std::string& path, std::size_t lineNumber)
{
    return path + ", line " + std::to_string(lineNumber) + ": ";
}

std::string lineProblem(std::string_view line, const std::string& path, std::size_t lineNumber)
{
    const std::string_view keyword = takeWord(line);
    if (keyword == "v" || keyword == "vt" || keyword == "vn") {
        for (std::string_view word = takeWord(line); !word.empty(); word = takeWord(line))
            if (startsWithNonFiniteNumber(word))
                return atLine(path, lineNumber) + "the number " + std::string(word) + " is not finite";
    } else if (keyword == "f") {
        std::size_t corners = 0;
        while (!takeWord(line).empty())
            ++corners;
        if (corners > maxFaceCorners)
            return atLine(path, lineNumber) + "a face of " + std::to_string(corners) + " corners, more than the " +
                   std::to_string(maxFaceCorners) + " a face may have";
    }
    return {};
}

} // namespace

std::string objTextProblem(const std::string& text, const std::string& path)
{
    const std::string_view whole(text);
    std::size_t lineNumber = 1;
    for (std::size_t start = 0; start < whole.size(); ++lineNumber) {
        const std::size_t end = std::min(whole.find('\n', start), whole.size());
        const std::string problem = lineProblem(whole.substr(start, end - start), path, lineNumber);
        if (!problem.empty())
            return problem;
        // Steps over the line feed. After a last line without one, start ends up past the size and
        // the loop stops.
        start = end + 1;
    }
    return {};
}

bool MaterialFilesBeside::operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                                     std::map<std::string, int>* materialNumbers, std::string* warning,
                                     std::string* error)
{
    const std::string path = folder_.empty() || folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
    const std::optional<std::vector<uint8_t>> bytes = kst::files::readRegularFile(path);
    if (!bytes) {
        // tinyobjloader makes a mere warning of the false returned below, so the path kept here is
        // what lets the loader refuse the file.
        if (missingFile_.empty())
            missingFile_ = path;
        return false;
    }
    std::istringstream text(std::string(bytes->begin(), bytes->end()));
    tinyobj::LoadMtl(materialNumbers, materials, &text, warning, error);
    return true;
}
