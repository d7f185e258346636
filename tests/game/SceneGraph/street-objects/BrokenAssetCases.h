#pragma once
// Broken asset files, each in a copy of the project, and how building the object that needs the file must fail.
// The parent test prepares the copy and starts this program there with the case's name in the environment; the
// program, started so, builds the object the way the world set-up does and judges the failure (ExpectFatal.h).
#include <functional>
#include <string>
#include <vector>

#include "ExpectFatal.h"

struct BrokenAssetScene; // the world set-up's objects an object is built with

constexpr const char* brokenAssetCaseVariable = "STREET_OBJECTS_BROKEN_ASSET";

enum class Breakage { Removed, Garbage, Emptied, Replaced };

struct BrokenAssetCase {
    std::string name;
    std::string file; // relative to the project root
    Breakage breakage;
    std::function<void(BrokenAssetScene&)> build;
    // The runtime error's text; computed in the copy, where the asset search finds the copy's files.
    std::function<std::string()> message;
    fatal_expectation::Printed printed;
    std::string replacement = {}; // the file's new content, for Breakage::Replaced
};

const std::vector<BrokenAssetCase>& brokenAssetCases();

// Builds the object of the named case and exits: 0 when it failed as that case expects, 1 otherwise.
[[noreturn]] void runBrokenAssetCase(const std::string& name);
