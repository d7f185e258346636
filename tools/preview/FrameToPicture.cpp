/*
 * Plays the given steps through the play loop in headless mode, turns the frame it leaves on disk
 * into a PNG and checks that something shows on it.
 */
#include "FrameToPicture.h"

#include <filesystem>

#include "KstLog.h"
#include "PictureFiles.h"
#include "Utils/CommandLineArgs.h"

bool takePicture(PreviewSession& session, const std::string& picturePath, const PlayFrameSteps& steps)
{
    CommandLineArgs headless;
    headless.runHeadless = true;
    headless.setFilename = true;
    headless.filename = picturePath;
    runPlayLoop(session.window(), headless, session.capture(), steps);
    vkDeviceWaitIdle(session.vulkan().device);

    // The PPM is only a stopover: it is read and removed before any check, so a failed read does
    // not leave it behind either.
    const std::string ppmPath = picturePath + ".ppm";
    const std::optional<RgbPicture> picture = readPpm(ppmPath);
    std::error_code ignored;
    std::filesystem::remove(ppmPath, ignored);
    if (!picture) {
        KST_LOG_ERROR("No frame was saved for " + picturePath);
        return false;
    }
    if (!writePng(picturePath + ".png", *picture)) {
        KST_LOG_ERROR("Could not write " + picturePath + ".png");
        return false;
    }
    // Tested after writing, so a flat picture stays on disk to be looked at.
    if (looksFlat(*picture)) {
        KST_LOG_ERROR(picturePath + ".png is one flat colour: nothing was drawn");
        return false;
    }
    KST_LOG("Wrote " + picturePath + ".png");
    return true;
}
