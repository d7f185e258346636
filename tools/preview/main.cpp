// asset_preview <output folder>: run from the repository root (the game's working directory).
// Writes one PNG per mesh preview and per screen or counter image; exits with 1 when any picture
// is missing or shows nothing, or after the first error that ends the run.
#include "MeshPreview.h"
#include "PreviewCatalogue.h"
#include "PreviewRun.h"
#include "ScreenPreview.h"

int main(int argc, char** argv)
{
    return runPreviewTool(argc, argv, "asset_preview", [](PreviewSession& session, const std::string& outputDir) {
        bool allPictures = true;
        for (const MeshPreview& preview : meshPreviews(session.shared()))
            allPictures = renderMeshPreview(session, preview, outputDir) && allPictures;
        for (const ScreenPreview& preview : screenPreviews())
            allPictures = renderScreenPreview(session, preview, outputDir) && allPictures;
        return allPictures;
    });
}
