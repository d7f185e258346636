#pragma once
// The last lines of a run that an error ended. The error gets its ERROR line unless it already has one (the fatal
// path prints before it raises); the constructors of textures, the shadow map and scene objects raise theirs
// without a line. A run started in another folder than the repository root is told where the game runs from,
// since it opens its meshes, JPG and PNG images and shadow shader relative to the working directory.
#include <exception>

void reportRunFailure(const std::exception_ptr& error);
