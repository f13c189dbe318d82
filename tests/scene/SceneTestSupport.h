#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/scene/LoadedScene.h"
#include "host/scene/HostScene.h"
#include "scene/SceneEditor.h"

// A folder of its own under the system's temporary folder, removed with its files.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Writes bytes to the named file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The names of the files in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::string path_;
};

std::string ReadBytes(const std::string& path);

// Lines joined with an end after each.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n");

// The host stand-in as Layout runs when the plug-in opens: a scene, the companion playback
// module with a handler instance for every companion block of the scene, and the editor
// refreshed from it. Relative object paths lie in contentFolder.
class LayoutStandIn {
public:
    explicit LayoutStandIn(const std::string& contentFolder);

    // Loads the scene file as the host reads it; false (with a test failure) when the host
    // refuses it.
    bool LoadFile(const std::string& sceneFile);
    bool Use(std::unique_ptr<LoadedScene> scene);

    Host& Layout() { return *host_; }
    GlobalLookup Lookup() const { return host_->Lookup(); }

private:
    bool Start();

    std::string contentFolder_;
    std::unique_ptr<Host> host_;
};

// Entries of an editor's tree by type and name (the first in pre-order), or null.
SceneEntry* FindEntry(const SceneEditor& editor, SceneEntryType type, const char* name);
// The first child of item of the type and name, or null.
SceneEntry* FindChild(const SceneEntry& item, SceneEntryType type, const char* name);
// Every entry below the root, in pre-order, as "type name [flags] start-end".
std::vector<std::string> Describe(const SceneEditor& editor);

// A scene file in a temporary folder, Layout (the stand-in with the companion) holding the
// scene, and an editor refreshed from Layout and read from the file. Relative object paths
// lie in the folder.
class EditedScene {
public:
    // Layout reads the file as the host does.
    explicit EditedScene(const std::string& text, SceneFileSystem& files = SceneFileSystem::Native());
    // Layout is the scene built in code, saved (as far as Layout knows) to the file that
    // holds text; the companion makes a record for each companion block of its items.
    EditedScene(HostScene scene, const std::string& text, SceneFileSystem& files = SceneFileSystem::Native());

    SceneEntry* Item(SceneEntryType type, const char* name) const;
    std::string Bytes() const { return ReadBytes(path); }

    TempFolder folder;
    const std::string path;
    LayoutStandIn layout;
    SceneEditor editor;
    int readResult = -1;

private:
    void Read();
};

// Marks as the scene pages do: a new companion item-motion entry first among the item's
// children, a new companion displacement entry last among the object's, a removal.
CompanionMotionEntry& AddMotion(SceneEntry& item);
CompanionDisplacementEntry& AddDisplacement(SceneEntry& object);
void MarkRemove(SceneEntry& plugin);

// The lines of the motion of an item in the oldest form: one key, then "EndBehavior".
std::vector<std::string> Motion(const std::string& keyword);
// The lists one after another.
std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts);
