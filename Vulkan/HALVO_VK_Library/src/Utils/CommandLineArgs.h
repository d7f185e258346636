#pragma once
#include <string>

struct CommandLineArgs {
    bool runHeadless = false;
    bool initCamera = false;
    bool initRenderer = false;
    bool setFilename = false;
    std::string filename;
    std::string initCameraPath;
    std::string initRendererPath;
};

// Fills args from argv[1..argc-1]. Every position is examined as an option, values included.
void parseCommandLineArgs(CommandLineArgs& args, int argc, char** argv);
