#pragma once
#include <string>

#include "PreviewCatalogue.h"
#include "PreviewSession.h"

// "<outputDir>/<pictureName>.png": the image through the hud pipeline on the start screen's
// full-screen quad or on the HUD's counter disc, as the game shows it. False when the picture
// shows nothing.
bool renderScreenPreview(PreviewSession& session, const ScreenPreview& preview, const std::string& outputDir);
