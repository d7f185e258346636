// asset_preview <output folder>: run from the repository root (the game's working directory).
// Writes one PNG per mesh preview and per screen or counter image; exits with 1 when any picture
// is missing or shows nothing.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "MeshPreview.h"
#include "PreviewCatalogue.h"
#include "PreviewSession.h"
#include "ScreenPreview.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: asset_preview <output folder>" << std::endl;
        return 2;
    }
    const std::string outputDir = argv[1];
    try {
        std::filesystem::create_directories(outputDir);
        PreviewSession session;
        bool allPictures = true;
        for (const MeshPreview& preview : meshPreviews(session.shared()))
            allPictures = renderMeshPreview(session, preview, outputDir) && allPictures;
        for (const ScreenPreview& preview : screenPreviews())
            allPictures = renderScreenPreview(session, preview, outputDir) && allPictures;
        return allPictures ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "asset_preview: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
