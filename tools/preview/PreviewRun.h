#pragma once
// The run of a preview tool, "<tool> <output folder>" from the repository root, as the game runs: the folder made,
// one session brought up, the pictures drawn over it, the session released. Exit status 0 when every picture was
// taken, 1 when one was not, 2 (after a usage line) for other arguments. An error ends the run as it ends the
// game's (GameLogic/Run/RunFailure.h): its error line, exit status 1 and nothing released, since a fatal error has
// terminated GLFW already.
#include <functional>
#include <string>

#include "PreviewSession.h"

// True when every picture was taken.
using DrawPictures = std::function<bool(PreviewSession& session, const std::string& outputDir)>;

int runPreviewTool(int argc, char** argv, const std::string& toolName, const DrawPictures& draw);
