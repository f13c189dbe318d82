#pragma once

#include <cstdint>
#include <string>

#include "foundation/String.h"
#include "scene/SceneEdits.h"

class SceneEntry;
class SceneFileSystem;
class SceneLineOutput;
class SceneStatus;
class SceneText;

// Rewrites the scene file with the changes the entries are marked with. The new file is
// written under a temporary name of its own beside the scene file (so that the rename stays
// on one file system), synced, and renamed over the scene file in one step, so the scene
// file is either the old one or the whole new one. Copied lines keep their bytes; every line
// ends as the file's lines do (CR LF when it has none).
class SceneRewriter {
public:
    // status may be null.
    SceneRewriter(SceneFileSystem& files, SceneStatus* status);

    // A result of SceneResult.h; on failure message says what went wrong.
    int Rewrite(const SceneEntry& root, const char* sceneFile, String& message);

private:
    int WriteReplacement(const std::string& sceneFile, SceneText& text, const SceneEdits& edits, uint32_t mode,
                         String& message);
    static bool Copy(SceneText& text, const SceneEdits& edits, SceneLineOutput& output);

    SceneFileSystem& files_;
    SceneStatus* status_;
};
