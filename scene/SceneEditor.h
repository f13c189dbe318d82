#pragma once

#include <memory>
#include <string>

#include "foundation/String.h"
#include "platform/GlobalLookup.h"
#include "scene/SceneEntry.h"
#include "scene/SceneFileSystem.h"
#include "scene/SceneResult.h"

class SceneStatus;

// The model of the host's scene that the scene pages show and edit: a tree of SceneEntry
// objects that merges what Layout reports (its objects, lights, cameras and bones and the
// companion's live handler instances) with the blocks of the scene file, and the rewrite of
// the scene file that adds and removes the plug-in blocks the pages marked.
//
// Use: RefreshFromLayout, then ReadScene; mark actions on plug-in entries (PluginEntry::
// SetAction, new companion entries with PluginAction::Add) and MarkChanged; WriteScene;
// then Clear, RefreshFromLayout and ReadScene again, since the file's lines have moved.
class SceneEditor {
public:
    // files: where the scene file is read and written; it must outlive the editor.
    explicit SceneEditor(SceneFileSystem& files = SceneFileSystem::Native());
    ~SceneEditor();
    SceneEditor(const SceneEditor&) = delete;
    SceneEditor& operator=(const SceneEditor&) = delete;

    // The host's global-lookup function, through which every host service is reached.
    void SetLookup(GlobalLookup lookup) { lookup_ = lookup; }
    GlobalLookup Lookup() const { return lookup_; }
    // Where status text and progress go; null (the default) shows nothing. Not owned.
    void SetStatus(SceneStatus* status) { status_ = status; }

    // Rebuilds the tree from Layout: every object with its companion item-motion and
    // displacement entries and its bones, every light and camera with its companion
    // item-motion entry, and the companion's scene entry; all flagged in Layout.
    void RefreshFromLayout();
    // Pairs the scene file's blocks with the tree built by RefreshFromLayout. kSceneRead,
    // kSceneNotReadable or kSceneNotOpenable (the root's in-file flag is then cleared).
    int ReadScene();
    // Rewrites the scene file with the marked actions; a code of SceneResult.h, with
    // Message() saying what went wrong. The tree is left as it was.
    int WriteScene();
    // Deletes the tree.
    void Clear();

    // The root (the scene), or null before RefreshFromLayout and after Clear.
    SceneEntry* Root() const { return root_.get(); }
    // The pre-order successor of entry; given null, the root's first child, so a walk from
    // null visits every entry below the root.
    SceneEntry* NextPreOrder(const SceneEntry* entry) const;

    // Set when the pages marked an action; cleared by a successful WriteScene, by Clear and
    // by RefreshFromLayout, which drop every mark.
    void MarkChanged() { changed_ = true; }
    bool IsChanged() const { return changed_; }

    // What went wrong in the last ReadScene or WriteScene that failed.
    const String& Message() const { return message_; }

private:
    std::string ContentFolder(const char* sceneFile) const;
    void ShowStatus(const char* text) const;
    void ShowProgress(size_t position, size_t size) const;

    std::unique_ptr<SceneEntry> root_;
    GlobalLookup lookup_ = nullptr;
    SceneFileSystem& files_;
    SceneStatus* status_ = nullptr;
    bool changed_ = false;
    String message_;
};
