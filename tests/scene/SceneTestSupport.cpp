/*
 * Sets up the scenes that the tests edit: a temporary folder with scene.lws in it, a host that has
 * the companion module loaded, and an editor that reads both. An EditedScene writes the file
 * first, then gives the scene to the host, and lets the editor read only when the host has
 * started. The free functions find entries, mark edits on them and turn the tree or lists of lines
 * into text to compare.
 */
#include "tests/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/SceneFiles.h"
#include "host/scene/SceneServices.h"
#include "tests/host/QuietHost.h"

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zd_scene_XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a file system failure here instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = path_ + "/" + name;
    // The unnamed stream closes at the end of this statement, so the bytes can be read back as
    // soon as the path is returned. Binary mode keeps CR and LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted for comparison. Names with a leading
    // dot are listed too, which lets a leftover hidden temporary show up.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string Lines(const std::vector<std::string>& lines, const char* end) {
    std::string text;
    // The last line gets an end as well: "a" and "b" with "\n" give "a\nb\n".
    for (const std::string& line : lines) text += line + end;
    return text;
}

LayoutStandIn::LayoutStandIn(const std::string& contentFolder) : contentFolder_(contentFolder) {
    HostOptions options = QuietHost();
    options.contentDirectory = contentFolder;
    host_ = std::make_unique<Host>(options);
}

bool LayoutStandIn::LoadFile(const std::string& sceneFile) {
    std::string error;
    std::unique_ptr<LoadedScene> scene = LoadSceneFile(sceneFile, contentFolder_, error);
    EXPECT_NE(scene, nullptr) << error;
    return scene != nullptr && Use(std::move(scene));
}

bool LayoutStandIn::Use(std::unique_ptr<LoadedScene> scene) {
    EXPECT_TRUE(host_->SetScene(std::move(scene)).empty());
    return Start();
}

bool LayoutStandIn::Start() {
    std::string error;
    // The module has to be loaded before instances of its handlers can be made; if loading fails,
    // the second step is skipped and error keeps the first one's text.
    const bool ok = host_->LoadModule(ZD_COMPANION, error) != nullptr && host_->CreateHandlerInstances(error);
    EXPECT_TRUE(ok) << error;
    return ok;
}

SceneEntry* FindEntry(const SceneEditor& editor, SceneEntryType type, const char* name) {
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry))
        if (entry->type == type && entry->name == name) return entry;
    return nullptr;
}

SceneEntry* FindChild(const SceneEntry& item, SceneEntryType type, const char* name) {
    // Looks at direct children only, so a plug-in of the same name under another item is not
    // returned.
    for (SceneEntry* child = item.FirstChildEntry(); child != nullptr; child = child->NextSiblingEntry())
        if (child->type == type && child->name == name) return child;
    return nullptr;
}

std::vector<std::string> Describe(const SceneEditor& editor) {
    std::vector<std::string> lines;
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry)) {
        std::string depth;
        // Entries right below the root get no indent and each further level adds two spaces, so a
        // plug-in of an item reads like "  9 Zandrel [LF] 11-12".
        for (const SceneEntry* up = entry->ParentEntry(); up != editor.Root(); up = up->ParentEntry()) depth += "  ";
        std::string flags;
        if (entry->Has(kEntryInLayout)) flags += "L";
        if (entry->Has(kEntryInFile)) flags += "F";
        lines.push_back(depth + std::to_string(static_cast<int>(entry->type)) + " " + entry->name.Text() + " [" +
                        flags + "] " + std::to_string(entry->startLine) + "-" + std::to_string(entry->endLine));
    }
    return lines;
}

EditedScene::EditedScene(const std::string& text, SceneFileSystem& files)
    : path(folder.Write("scene.lws", text)), layout(folder.Path()), editor(files) {
    if (layout.LoadFile(path)) Read();
}

EditedScene::EditedScene(HostScene scene, const std::string& text, SceneFileSystem& files)
    : path(folder.Write("scene.lws", text)), layout(folder.Path()), editor(files) {
    // The name must be set before the scene is moved into its services on the next line.
    scene.SetFileName(path);
    if (layout.Use(std::make_unique<SceneServices>(std::move(scene), folder.Path()))) Read();
}

void EditedScene::Read() {
    // The lookup comes first because the refresh takes Layout's entries through it; reading the
    // file then pairs its blocks with those entries.
    editor.SetLookup(layout.Lookup());
    editor.RefreshFromLayout();
    readResult = editor.ReadScene();
}

SceneEntry* EditedScene::Item(SceneEntryType type, const char* name) const {
    SceneEntry* entry = FindEntry(editor, type, name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

CompanionMotionEntry& AddMotion(SceneEntry& item) {
    auto* entry = new CompanionMotionEntry(nullptr);
    entry->SetAction(PluginAction::Add);
    // Goes in front of the item's other children, while AddDisplacement puts its entry behind
    // them.
    item.PrependChild(entry);
    return *entry;
}

CompanionDisplacementEntry& AddDisplacement(SceneEntry& object) {
    auto* entry = new CompanionDisplacementEntry(nullptr);
    entry->SetAction(PluginAction::Add);
    object.AppendChild(entry);
    return *entry;
}

void MarkRemove(SceneEntry& plugin) {
    EXPECT_TRUE(plugin.IsPlugin());
    // The action is stored as a number in the base entry, so plug-ins of other servers can be
    // marked as well.
    plugin.value = static_cast<int32_t>(PluginAction::Remove);
}

std::vector<std::string> Motion(const std::string& keyword) {
    return {keyword + " (unnamed)", "  9", "  1", "  0 0 0 0 0 0 1 1 1", "  0 0 0 0 0", "EndBehavior 1"};
}

std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}
