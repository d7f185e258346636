#pragma once
#include <string>

#include "GameLogic/Run/PlayLoop.h"
#include "PreviewSession.h"

// One frame of play with the given steps, saved as the game's headless run saves its frame, then
// kept as "<picturePath>.png". False, after an ERROR line, when no picture came out or nothing
// shows on it. Returns once the GPU is idle, so the frame's resources may go.
bool takePicture(PreviewSession& session, const std::string& picturePath, const PlayFrameSteps& steps);
