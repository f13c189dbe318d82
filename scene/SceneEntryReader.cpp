#include "scene/SceneEntryReader.h"

#include <cctype>

#include "platform/CompanionRecords.h"
#include "scene/SceneEntry.h"
#include "scene/ScenePath.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The text up to the first blank, and the rest after it, trimmed.
void SplitKeyword(std::string_view line, std::string_view& keyword, std::string_view& rest) {
    size_t blank = 0;
    while (blank < line.size() && !IsBlank(line[blank])) ++blank;
    keyword = line.substr(0, blank);
    rest = Trimmed(line.substr(blank));
}

std::string_view TakeWord(std::string_view& text) {
    std::string_view word;
    SplitKeyword(Trimmed(text), word, text);
    return word;
}

// Later files write the item's number (8 hex digits, the type digit first) before a path
// or name; it is dropped when something follows it.
std::string_view WithoutItemNumber(std::string_view text) {
    std::string_view rest = text;
    const std::string_view word = TakeWord(rest);
    if (word.size() != 8 || word[0] != '1' || rest.empty()) return text;
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return text;
    return rest;
}

// "LoadObjectLayer layer [item number] path".
std::string_view PathAfterLayer(std::string_view rest) {
    TakeWord(rest);
    return WithoutItemNumber(rest);
}

char FirstNonBlank(std::string_view line) {
    for (char c : line)
        if (!IsBlank(c)) return c;
    return '\0';
}

bool IsMotionKeyword(std::string_view keyword) {
    return keyword == "ObjectMotion" || keyword == "LightMotion" || keyword == "CameraMotion" ||
           keyword == "BoneMotion";
}

// Keywords that end an item block still open before its motion ended: the start of another
// item, or a plug-in block, which follows the item's own block.
bool EndsItemBlock(std::string_view keyword) {
    constexpr std::string_view kKeywords[] = {"LoadObject", "LoadObjectLayer", "AddNullObject", "AddLight",
                                              "LightName",  "AddBone",         "BoneName",      "AddCamera",
                                              "CameraMotion", "Plugin"};
    for (std::string_view word : kKeywords)
        if (keyword == word) return true;
    return false;
}

// Lines of the three motion forms outside any "{" block: key counts and values, channel
// counts and headers, and the braces of the envelopes.
bool IsMotionLine(std::string_view keyword, char first) {
    if ((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.') return true;
    return first == '{' || first == '}' || keyword == "NumChannels" || keyword == "Channel";
}

bool IsCompanion(std::string_view server) { return FoldedName(server) == FoldedName(kCompanionHandlerName); }

String AsString(std::string_view text) { return String(std::string(text).c_str()); }

// The kind and key under which a line of the file looks for the entry, if any does.
bool KeyOf(const SceneEntry& entry, const std::string& contentFolder, EntryKind& kind, std::string& key) {
    key = FoldedName(entry.secondName.Text());
    switch (entry.type) {
        case SceneEntryType::Object:
            if (entry.Has(kEntryNullObject)) {
                kind = EntryKind::NullObject;
            } else {
                kind = EntryKind::ObjectFile;
                key = NormalisedObjectPath(entry.secondName.Text(), contentFolder);
            }
            return true;
        case SceneEntryType::Light: kind = EntryKind::Light; return true;
        case SceneEntryType::Camera: kind = EntryKind::Camera; return true;
        case SceneEntryType::Bone: kind = EntryKind::Bone; return true;
        case SceneEntryType::ItemMotionPlugin: kind = EntryKind::ItemMotion; return true;
        case SceneEntryType::DisplacementPlugin: kind = EntryKind::Displacement; return true;
        case SceneEntryType::ObjectReplacementPlugin: kind = EntryKind::ObjectReplacement; return true;
        case SceneEntryType::Scene:
        case SceneEntryType::CompanionScene: return false;
    }
    return false;
}

}  // namespace

SceneEntryReader::SceneEntryReader(SceneEntry& root, std::string contentFolder)
    : root_(root), contentFolder_(std::move(contentFolder)) {
    IndexTree();
}

void SceneEntryReader::IndexTree() {
    root_.flags &= ~kEntryMatched;
    EntryKind kind{};
    std::string key;
    for (SceneEntry* entry = root_.FirstChildEntry(); entry != nullptr; entry = entry->NextInTree()) {
        entry->flags &= ~kEntryMatched;
        if (KeyOf(*entry, contentFolder_, kind, key)) index_.Add(entry->ParentEntry(), kind, key, entry);
    }
}

void SceneEntryReader::ReadLine(std::string_view line, uint32_t number) {
    std::string_view keyword;
    std::string_view rest;
    SplitKeyword(line, keyword, rest);
    if (state_ == State::PluginBlock) return ReadPluginBlockLine(keyword, number);
    if (state_ == State::ItemBlock && !ReadItemBlockLine(line, keyword, number)) return;
    ReadTopLine(keyword, rest, number);
}

// An item block open at the end of the file ends there, unless the file ends inside one of
// its "{" blocks; such a block, like a plug-in block without "EndPlugin", keeps no end line,
// so that nothing is written into it or removed with it.
void SceneEntryReader::Finish(uint32_t lastLine) {
    if (state_ == State::ItemBlock && motion_.depth == 0) EndItemBlock(lastLine);
    state_ = State::Top;
}

void SceneEntryReader::ReadTopLine(std::string_view keyword, std::string_view rest, uint32_t number) {
    if (keyword == "LoadObject") return StartObject(rest, EntryKind::ObjectFile, number);
    if (keyword == "LoadObjectLayer") return StartObject(PathAfterLayer(rest), EntryKind::ObjectFile, number);
    if (keyword == "AddNullObject") return StartObject(WithoutItemNumber(rest), EntryKind::NullObject, number);
    if (keyword == "LightName") return StartLight(rest, number);
    if (keyword == "BoneName") return StartBone(rest, number);
    if (keyword == "CameraMotion") return StartCamera(number);
    if (keyword == "Plugin") return StartPlugin(rest, number);
    if (keyword == "CameraName") cameraName_ = rest;
}

// True when the line is not part of the block any more and must be read at the top.
bool SceneEntryReader::ReadItemBlockLine(std::string_view line, std::string_view keyword, uint32_t number) {
    if (keyword == "EndBehavior" || keyword == "Pre/PostBehavior") {
        EndItemBlock(number);
        return false;
    }
    const char first = FirstNonBlank(line);
    if (motion_.depth == 0 && EndsItemBlock(keyword)) {
        EndItemBlock(number - 1);
        return true;
    }
    if (motion_.depth == 0 && motion_.seen && !IsMotionLine(keyword, first)) {
        EndItemBlock(motion_.lastLine);
        return true;
    }
    if (motion_.depth == 0 && IsMotionKeyword(keyword)) motion_.seen = true;
    if (first == '{') ++motion_.depth;
    if (first == '}' && motion_.depth > 0) --motion_.depth;
    motion_.lastLine = number;
    return false;
}

void SceneEntryReader::ReadPluginBlockLine(std::string_view keyword, uint32_t number) {
    if (keyword != "EndPlugin") return;
    if (currentPlugin_ != nullptr && currentPlugin_->endLine == 0) currentPlugin_->endLine = number - 1;
    currentPlugin_ = nullptr;
    state_ = State::Top;
}

void SceneEntryReader::EndItemBlock(uint32_t lastLine) {
    if (currentItem_ != nullptr && currentItem_->endLine == 0) currentItem_->endLine = lastLine;
    state_ = State::Top;
}

void SceneEntryReader::StartObject(std::string_view path, EntryKind kind, uint32_t number) {
    const std::string key =
        kind == EntryKind::ObjectFile ? NormalisedObjectPath(path, contentFolder_) : FoldedName(path);
    SceneEntry* object = Claim(&root_, kind, key);
    if (object == nullptr) {
        object = new LayoutItemEntry(SceneEntryType::Object, AsString(path));
        if (kind == EntryKind::NullObject) object->flags |= kEntryNullObject;
        Append(root_, object);
    }
    currentObject_ = object;
    EnterItem(*object, number);
}

void SceneEntryReader::StartLight(std::string_view lightName, uint32_t number) {
    SceneEntry* light = Claim(&root_, EntryKind::Light, FoldedName(lightName));
    if (light == nullptr) {
        light = new LayoutItemEntry(SceneEntryType::Light, AsString(lightName));
        Append(root_, light);
    }
    EnterItem(*light, number);
}

// Bones belong to the object before them; a bone before any object is passed over.
void SceneEntryReader::StartBone(std::string_view boneName, uint32_t number) {
    if (currentObject_ == nullptr) return;
    SceneEntry* bone = Claim(currentObject_, EntryKind::Bone, FoldedName(boneName));
    if (bone == nullptr) {
        bone = new LayoutItemEntry(SceneEntryType::Bone, AsString(boneName));
        Append(*currentObject_, bone);
    }
    EnterItem(*bone, number);
}

// A camera's block starts with its motion. Files name the camera before it ("CameraName");
// the oldest have one unnamed camera, which Layout calls "Camera".
void SceneEntryReader::StartCamera(uint32_t number) {
    const std::string cameraName = cameraName_.empty() ? std::string("Camera") : cameraName_;
    SceneEntry* camera = Claim(&root_, EntryKind::Camera, FoldedName(cameraName));
    if (camera == nullptr) {
        camera = new LayoutItemEntry(SceneEntryType::Camera, AsString(cameraName));
        Append(root_, camera);
    }
    EnterItem(*camera, number);
    motion_.seen = true;
    motion_.lastLine = number;
}

// "Plugin <class> <number> <server>". Blocks of other classes, and blocks before any item,
// are passed over.
void SceneEntryReader::StartPlugin(std::string_view rest, uint32_t number) {
    const std::string_view serverClass = TakeWord(rest);
    TakeWord(rest);
    const std::string_view server = rest;
    state_ = State::PluginBlock;
    currentPlugin_ = nullptr;
    if (currentItem_ == nullptr || server.empty()) return;
    if (serverClass == "ItemMotionHandler")
        currentPlugin_ = ItemMotionPlugin(server);
    else if (serverClass == "DisplacementHandler")
        currentPlugin_ = ObjectPlugin(EntryKind::Displacement, server);
    else if (serverClass == "ObjReplacementHandler")
        currentPlugin_ = ObjectPlugin(EntryKind::ObjectReplacement, server);
    if (currentPlugin_ == nullptr) return;
    currentPlugin_->flags |= kEntryInFile;
    currentPlugin_->startLine = number;
}

// Only the item's own plug-ins: an object's block must not take the entry of its bone.
SceneEntry* SceneEntryReader::ItemMotionPlugin(std::string_view server) {
    if (SceneEntry* found = Claim(currentItem_, EntryKind::ItemMotion, FoldedName(server))) return found;
    SceneEntry* plugin = IsCompanion(server)
                             ? static_cast<SceneEntry*>(new CompanionMotionEntry(nullptr, AsString(server)))
                             : new PluginEntry(SceneEntryType::ItemMotionPlugin, AsString(server));
    Prepend(*currentItem_, plugin);
    return plugin;
}

// Displacement and object replacement act on objects: a bone's block hands them to its
// object, which becomes the current item.
SceneEntry* SceneEntryReader::ObjectPlugin(EntryKind kind, std::string_view server) {
    if (currentItem_->type == SceneEntryType::Bone && currentObject_ != nullptr) currentItem_ = currentObject_;
    if (SceneEntry* found = Claim(currentItem_, kind, FoldedName(server))) return found;
    SceneEntry* plugin = nullptr;
    if (kind == EntryKind::Displacement && IsCompanion(server))
        plugin = new CompanionDisplacementEntry(nullptr, AsString(server));
    else if (kind == EntryKind::Displacement)
        plugin = new PluginEntry(SceneEntryType::DisplacementPlugin, AsString(server));
    else
        plugin = new PluginEntry(SceneEntryType::ObjectReplacementPlugin, AsString(server));
    Append(*currentItem_, plugin);
    return plugin;
}

void SceneEntryReader::EnterItem(SceneEntry& item, uint32_t number) {
    item.flags |= kEntryInFile;
    item.startLine = number;
    currentItem_ = &item;
    state_ = State::ItemBlock;
    motion_ = Motion{};
    motion_.lastLine = number;
    cameraName_.clear();
}

SceneEntry* SceneEntryReader::Claim(const SceneEntry* scope, EntryKind kind, const std::string& key) {
    SceneEntry* entry = index_.Take(scope, kind, key);
    if (entry != nullptr) entry->flags |= kEntryMatched;
    return entry;
}

void SceneEntryReader::Append(SceneEntry& parent, SceneEntry* child) {
    auto [last, added] = lastChildren_.try_emplace(&parent, nullptr);
    if (added) last->second = static_cast<SceneEntry*>(parent.LastChild());
    if (last->second != nullptr) last->second->AppendSibling(child);
    else parent.AppendChild(child);
    last->second = child;
}

void SceneEntryReader::Prepend(SceneEntry& parent, SceneEntry* child) {
    const bool wasEmpty = parent.FirstChild() == nullptr;
    parent.PrependChild(child);
    if (wasEmpty) lastChildren_[&parent] = child;
}
