#pragma once
#include <string>

#include "PreviewCatalogue.h"
#include "PreviewSession.h"

// "<outputDir>/<pictureName>.png": the preview's parts with their textures through the game's
// normal or specular pipeline, after a shadow pass from the flashlight beside the camera. False when
// a mesh does not load or the picture shows nothing; a fatal error goes on to the caller.
bool renderMeshPreview(PreviewSession& session, const MeshPreview& preview, const std::string& outputDir);
