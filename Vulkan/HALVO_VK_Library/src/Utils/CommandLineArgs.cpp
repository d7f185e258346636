#include "Utils/CommandLineArgs.h"

#include <cstring>

namespace {

// A value-taking option given last has no value; it then leaves its flag and value as they were.
void takeValue(bool& flag, std::string& value, int argc, char** argv, int optionIndex)
{
    if (optionIndex + 1 >= argc)
        return;
    flag = true;
    value = argv[optionIndex + 1];
}

} // namespace

void parseCommandLineArgs(CommandLineArgs& args, int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--run_headless") == 0)
            args.runHeadless = true;
        else if (std::strcmp(argument, "--filename") == 0)
            takeValue(args.setFilename, args.filename, argc, argv, i);
        else if (std::strcmp(argument, "--init_camera") == 0)
            takeValue(args.initCamera, args.initCameraPath, argc, argv, i);
        else if (std::strcmp(argument, "--init_renderer") == 0)
            takeValue(args.initRenderer, args.initRendererPath, argc, argv, i);
    }
}
