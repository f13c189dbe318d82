#pragma once

#include <memory>
#include <string>

#include "host/scene/LoadedScene.h"

// Reads a scene file into the model the host serves; object paths resolve against
// contentDirectory (empty: the scene file's folder). Null, with `error` naming the file
// (and the line, for a fault inside it), when the scene cannot be read.
std::unique_ptr<LoadedScene> LoadSceneFile(const std::string& path, const std::string& contentDirectory,
                                         std::string& error);

// The scene Layout starts with: empty, unsaved, frames 0 to 60 at 30 frames per second.
std::unique_ptr<LoadedScene> NewUnsavedScene(const std::string& contentDirectory);
