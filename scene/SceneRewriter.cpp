/*
 * Applies the changes gathered from a tree of entries to a scene file by writing a changed copy
 * and renaming it over the original. Rewrite loads the file, collects the edits and sorts them;
 * WriteReplacement handles the temporary file, and Copy merges the old lines with the edits in one
 * pass. Each step that fails ends the run with its own message, and the message is left untouched
 * on success.
 */
#include "scene/SceneRewriter.h"

#include "scene/SceneEntry.h"
#include "scene/SceneFileSystem.h"
#include "scene/SceneLineOutput.h"
#include "scene/SceneResult.h"
#include "scene/SceneStatus.h"
#include "scene/SceneText.h"

namespace {

// The root writes its own edits first, because the walk starts at its first child.
SceneEdits GatherEdits(const SceneEntry& root) {
    SceneEdits edits;
    root.Write(edits);
    for (const SceneEntry* entry = root.FirstChildEntry(); entry != nullptr; entry = entry->NextInTree())
        entry->Write(edits);
    return edits;
}

}  // namespace

SceneRewriter::SceneRewriter(SceneFileSystem& files, SceneStatus* status) : files_(files), status_(status) {}

int SceneRewriter::Rewrite(const SceneEntry& root, const char* sceneFile, String& message) {
    if (sceneFile == nullptr || *sceneFile == '\0') {
        message = "The scene has no file yet: save it in Layout first.";
        return kSceneCannotOpen;
    }
    std::string bytes;
    uint32_t mode = 0644;
    if (LoadWholeFile(files_, sceneFile, bytes, mode) != FileLoad::Loaded) {
        message.Format("Cannot read the scene file '%s'.", sceneFile);
        return kSceneCannotOpen;
    }
    SceneEdits edits = GatherEdits(root);
    // Refusal is checked before anything is written, so a refused edit never gets as far as a
    // temporary file.
    if (edits.Refused()) {
        message = edits.Refusal();
        return kSceneEditRefused;
    }
    // Copy walks the edits with cursors that only move forward, so they must be in line order by
    // then.
    edits.Sort();
    SceneText text(std::move(bytes));
    if (status_ != nullptr) status_->ShowStatus((String("Writing LW Scene file '") + sceneFile + "'...").Text());
    const int result = WriteReplacement(sceneFile, text, edits, mode, message);
    // The status text is cleared after a failure as well as after a success.
    if (status_ != nullptr) status_->ShowStatus("");
    return result;
}

int SceneRewriter::WriteReplacement(const std::string& sceneFile, SceneText& text, const SceneEdits& edits,
                                    uint32_t mode, String& message) {
    // A write killed before its rename leaves its temporary behind; the next one clears it.
    files_.RemoveAbandonedTemporaries(sceneFile.c_str());
    std::string temporary;
    const int file = files_.CreateTemporary(sceneFile.c_str(), mode, temporary);
    // No temporary exists yet at this point, so there is none to remove.
    if (file < 0) {
        message.Format("Cannot create a file beside '%s' to write the scene to; the scene file is unchanged.",
                       sceneFile.c_str());
        return kSceneNoTemporary;
    }
    SceneLineOutput output(files_, file, text.EndsInText());
    const bool copied = Copy(text, edits, output);
    // Close stands first in the condition so that it runs even when copying failed; the file is
    // then closed before it is removed.
    if (!output.Close() || !copied) {
        files_.Remove(temporary.c_str());
        message.Format("Cannot write the new scene file (is the disk full?); '%s' is unchanged.", sceneFile.c_str());
        return kSceneWriteFailed;
    }
    if (!files_.Rename(temporary.c_str(), sceneFile.c_str())) {
        files_.Remove(temporary.c_str());
        message.Format("Cannot replace '%s' by the rewritten scene; the scene file is unchanged.", sceneFile.c_str());
        return kSceneReplaceFailed;
    }
    return kSceneWritten;
}

// The file's lines in order: a line inside a removed block is dropped, and the added blocks
// follow the line they are anchored to. Stops at the first failed write.
bool SceneRewriter::Copy(SceneText& text, const SceneEdits& edits, SceneLineOutput& output) {
    const std::vector<SceneRemoval>& removals = edits.Removals();
    const std::vector<SceneAddition>& additions = edits.Additions();
    size_t removal = 0;
    size_t addition = 0;
    bool ok = true;
    auto writeAdditionsThrough = [&](uint32_t line) {
        for (; ok && addition < additions.size() && additions[addition].afterLine <= line; ++addition)
            for (const std::string& added : additions[addition].lines) ok = ok && output.WriteLine(added);
    };
    std::string_view line;
    while (ok && text.ReadLine(line)) {
        const uint32_t number = text.LineNumber();
        while (removal < removals.size() && removals[removal].last < number) ++removal;
        const bool dropped = removal < removals.size() && removals[removal].first <= number;
        if (!dropped) ok = output.WriteLine(line);
        // This runs for dropped lines too, so a block anchored to a removed line is still written
        // and can take the place of the old one.
        writeAdditionsThrough(number);
    }
    // Blocks anchored past the end of a file that has shrunk since it was read.
    writeAdditionsThrough(UINT32_MAX);
    return ok;
}
