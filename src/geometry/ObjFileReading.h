#pragma once
// What the OBJ loader accepts of a file before tinyobjloader reads it, and how it lets tinyobjloader read the MTL
// files the OBJ names.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

// The most corners a face may have. tinyobjloader's ear clipping takes time quadratic in a face's corners (a
// face of a million corners did not load in hours); with this bound no face costs more than maxFaceCorners times
// what reading its corners costs, so a file loads in time proportional to its size.
constexpr std::size_t maxFaceCorners = 256;

// The first thing the loader refuses in an OBJ file's text, as a message naming the file and the line, or empty:
// a number on a v, vt or vn line that is not finite as a 32-bit float (nan, inf, 1e39), and a face of more than
// maxFaceCorners corners.
std::string objTextProblem(const std::string& text, const std::string& path);

// Material files named by an OBJ, read from the OBJ's folder, each only when it is a regular file (a FIFO would
// block the read for ever). Unlike tinyobjloader's own reader, a file that is not there is remembered.
class MaterialFilesBeside : public tinyobj::MaterialReader {
public:
    explicit MaterialFilesBeside(std::string folder) : folder_(std::move(folder)) {}

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* materialNumbers, std::string* warning, std::string* error) override;

    // The path of the first material file that could not be read; empty when every one was.
    const std::string& missingFile() const { return missingFile_; }

private:
    std::string folder_;
    std::string missingFile_;
};
