/*
 * Checks the arguments, makes the folder, and runs the drawing callback between the session's
 * start and its release, turning the outcome into an exit status.
 */
#include "PreviewRun.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "GameLogic/Run/RunFailure.h"

int runPreviewTool(int argc, char** argv, const std::string& toolName, const DrawPictures& draw)
{
    if (argc != 2) {
        std::cerr << "usage: " << toolName << " <output folder>" << std::endl;
        return 2;
    }
    const std::string outputDir = argv[1];
    try {
        std::filesystem::create_directories(outputDir);
        PreviewSession session;
        const bool allPictures = draw(session, outputDir);
        // Called explicitly, so an exception from the drawing skips it and goes straight to the
        // handler.
        session.release();
        return allPictures ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (...) {
        reportRunFailure(std::current_exception());
        return EXIT_FAILURE;
    }
}
