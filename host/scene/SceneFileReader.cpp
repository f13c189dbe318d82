/*
 * Turns scene text into a HostScene held in the reader and moves it to the caller's scene once the
 * whole text has been read. ReadFile loads the text and passes it to ReadText, which runs Read:
 * header first, then one handler per statement keyword, and the parent links last. A line that
 * adds an item makes it current through Added, and name, motion, pivot, parent and plug-in lines
 * after it apply to that current item, so the order of the lines carries meaning. A handler that
 * fails leaves its message in lines_ and returns false, which ends the reading.
 */
#include "host/scene/SceneFileReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <new>

#include "formats/CLocaleText.h"
#include "formats/RegularFile.h"
#include "host/scene/SceneMotionReader.h"

namespace {

// Far beyond any real scene; a larger file is refused before it is read into memory.
constexpr uint64_t kLargestScene = 256 << 20;

// Plug-in classes that act on the whole scene rather than on the item before them.
constexpr std::string_view kSceneWideClasses[] = {
    "MasterHandler",     "ImageFilterHandler", "PixelFilterHandler", "EnvironmentHandler",
    "VolumetricHandler", "FrameBufferHandler", "AnimSaverHandler",
};

// Both tables are indexed by the numeric value of HostItemType, so their order must follow the
// enum's.
constexpr std::string_view kDefaultNames[] = {"Object", "Light", "Camera", "Bone"};
constexpr std::string_view kTypeWords[] = {"an object", "a light", "a camera", "a bone"};

bool IsSceneWide(std::string_view serverClass) {
    for (std::string_view name : kSceneWideClasses)
        if (serverClass == name) return true;
    return false;
}

// Later versions write an item's number (type digit first, 8 hex digits) before the path
// or name; takes it off text when it is there and something follows it.
void SkipItemNumber(std::string_view& text, char typeDigit) {
    // Works on a copy so that text stays whole when the word turns out not to be an item number.
    // With digit '1', "10000002 Box" becomes "Box", while "10000002" alone is kept, since it must
    // then be the name itself.
    std::string_view rest = text;
    const std::string_view word = SceneLineReader::TakeWord(rest);
    if (word.size() != 8 || word[0] != typeDigit || rest.empty()) return;
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    text = rest;
}

}  // namespace

// The file name goes to the line reader for its messages and to the scene as its own file name.
SceneFileReader::SceneFileReader(std::string_view text, const std::string& fileName) : lines_(text, fileName) {
    scene_.SetFileName(fileName);
}

SceneReadResult SceneFileReader::ReadFile(const std::string& path, HostScene& scene) {
    std::string text;
    const FileRead read = ReadRegularFile(path, kLargestScene, text);
    // A file that opens but cannot be read shares the CannotOpen status; just the message differs.
    // The remaining failures, such as a file over the size limit, count as Malformed.
    if (read == FileRead::CannotOpen) return {SceneReadStatus::CannotOpen, "cannot open scene '" + path + "'"};
    if (read == FileRead::CannotRead) return {SceneReadStatus::CannotOpen, "cannot read scene '" + path + "'"};
    if (read != FileRead::Read)
        return {SceneReadStatus::Malformed, "scene '" + path + "' " + FileReadFault(read, kLargestScene)};
    // Running out of memory while the scene is built becomes an ordinary failure. The caller's
    // scene is still untouched then, because ReadText assigns it as its last step.
    try {
        return ReadText(text, path, scene);
    } catch (const std::bad_alloc&) {
        return {SceneReadStatus::Malformed, "scene '" + path + "': not enough memory to read it"};
    }
}

SceneReadResult SceneFileReader::ReadText(std::string_view text, const std::string& fileName, HostScene& scene) {
    SceneFileReader reader(text, fileName);
    if (!reader.Read()) return {SceneReadStatus::Malformed, reader.lines_.Error()};
    // The items are held by pointer and keep their addresses in the move, so the parent and owner
    // pointers between them stay valid.
    scene = std::move(reader.scene_);
    return {};
}

// Handlers may consume further lines themselves, as ReadPlugin does, so each pass starts at the
// first line with content after the previous statement.
bool SceneFileReader::Read() {
    if (!ReadHeader()) return false;
    while (lines_.AdvanceToContent())
        if (!ReadStatement()) return false;
    return ResolveParents();
}

bool SceneFileReader::ReadHeader() {
    // Advance rather than AdvanceToContent: the signature must be on the very first line, so a
    // blank line before it is refused. Blanks around the word are allowed.
    if (!lines_.Advance() || SceneLineReader::Trim(lines_.Line()) != "LWSC")
        return lines_.FailAt(1, "not a scene file: the first line is not 'LWSC'");
    if (!lines_.AdvanceToContent()) return lines_.FailAt(1, "the format version is missing after 'LWSC'");
    // The whole line must be the number, so "3 x" fails. The version is kept for the motion
    // reader.
    if (!lines_.ParseInteger(SceneLineReader::Trim(lines_.Line()), version_)) return false;
    if (version_ < 1) return lines_.Fail("the format version must be 1 or more");
    return true;
}

bool SceneFileReader::ReadStatement() {
    using Handler = bool (*)(SceneFileReader&);
    // Keywords are compared as whole words, so LoadObject does not catch LoadObjectLayer. The
    // lambdas capture nothing and therefore convert to plain function pointers, which lets the
    // table be a compile-time constant.
    static constexpr std::pair<std::string_view, Handler> kStatements[] = {
        {"FirstFrame", [](SceneFileReader& r) { return r.ReadFrame(r.firstFrame_); }},
        {"LastFrame", [](SceneFileReader& r) { return r.ReadFrame(r.lastFrame_); }},
        {"FramesPerSecond", [](SceneFileReader& r) { return r.ReadFramesPerSecond(); }},
        {"LoadObject", [](SceneFileReader& r) { return r.ReadLoadObject(); }},
        {"LoadObjectLayer", [](SceneFileReader& r) { return r.ReadLoadObjectLayer(); }},
        {"AddNullObject", [](SceneFileReader& r) { return r.ReadAddNullObject(); }},
        {"AddLight", [](SceneFileReader& r) { return r.ReadAddItem(HostItemType::Light); }},
        {"AddCamera", [](SceneFileReader& r) { return r.ReadAddItem(HostItemType::Camera); }},
        {"AddBone", [](SceneFileReader& r) { return r.ReadAddItem(HostItemType::Bone); }},
        {"LightName", [](SceneFileReader& r) { return r.ReadItemName(HostItemType::Light); }},
        {"CameraName", [](SceneFileReader& r) { return r.ReadItemName(HostItemType::Camera); }},
        {"BoneName", [](SceneFileReader& r) { return r.ReadItemName(HostItemType::Bone); }},
        {"ObjectMotion", [](SceneFileReader& r) { return r.ReadMotion(HostItemType::Object); }},
        {"LightMotion", [](SceneFileReader& r) { return r.ReadMotion(HostItemType::Light); }},
        {"CameraMotion", [](SceneFileReader& r) { return r.ReadMotion(HostItemType::Camera); }},
        {"BoneMotion", [](SceneFileReader& r) { return r.ReadMotion(HostItemType::Bone); }},
        {"PivotPosition", [](SceneFileReader& r) { return r.ReadPivot(); }},
        {"PivotPoint", [](SceneFileReader& r) { return r.ReadPivot(); }},
        {"ParentItem", [](SceneFileReader& r) { return r.ReadParent(ParentReference::ItemNumber); }},
        {"ParentObject", [](SceneFileReader& r) { return r.ReadParent(ParentReference::ObjectNumber); }},
        {"Plugin", [](SceneFileReader& r) { return r.ReadPlugin(); }},
        {"LoadImage", [](SceneFileReader& r) { return r.ReadLoadImage(); }},
    };
    const std::string_view keyword = lines_.Keyword();
    // A block that no handler has consumed is skipped to its matching brace; otherwise the lines
    // inside could be taken for statements of the scene.
    if (keyword.starts_with("{")) return lines_.SkipBlock();
    if (keyword == "}") return lines_.Fail("a '}' without a '{' before it");
    for (const auto& [name, read] : kStatements)
        if (keyword == name) return read(*this);
    // An unknown keyword is no error; its line is passed over.
    return true;
}

// frame is firstFrame_ or lastFrame_. The range is set again from both after either line, so they
// may come in any order and a missing one keeps its default: "FirstFrame 10" alone gives 10 to 60.
bool SceneFileReader::ReadFrame(int32_t& frame) {
    int64_t value = 0;
    if (!lines_.ParseInteger(lines_.Rest(), value)) return false;
    // The value is parsed in 64 bits so that a number too large for a frame is reported here
    // instead of being cut down by the cast.
    if (value < INT32_MIN || value > INT32_MAX) return lines_.Fail("the frame number is out of range");
    frame = static_cast<int32_t>(value);
    scene_.SetFrameRange(firstFrame_, lastFrame_);
    return true;
}

bool SceneFileReader::ReadFramesPerSecond() {
    double fps = 0.0;
    if (!lines_.ParseNumber(lines_.Rest(), fps)) return false;
    // This must come before SetFramesPerSecond, which merely asserts the range.
    if (!(fps >= HostScene::kMinFramesPerSecond && fps <= HostScene::kMaxFramesPerSecond))
        return lines_.Fail(FormatInCLocale("the frame rate must lie between %g and %g frames per second",
                                           HostScene::kMinFramesPerSecond, HostScene::kMaxFramesPerSecond)
                               .Text());
    scene_.SetFramesPerSecond(fps);
    return true;
}

bool SceneFileReader::ReadLoadObject() {
    // Rest keeps blanks within the path, so "LoadObject My Objects/Box.lwo" needs no quotes;
    // AddObject then names the item "Box".
    const std::string_view path = lines_.Rest();
    if (path.empty()) return lines_.Fail("LoadObject needs a file path");
    Added(scene_.AddObject(std::string(path)));
    return true;
}

// "LoadObjectLayer layer [item number] path".
bool SceneFileReader::ReadLoadObjectLayer() {
    // TakeWord removes the layer from rest before the item number is looked for. From "2 10000001
    // Objects/Box.lwo" the layer is 2, the number is dropped and the path remains.
    std::string_view rest = lines_.Rest();
    int64_t layer = 0;
    if (!lines_.ParseInteger(SceneLineReader::TakeWord(rest), layer)) return false;
    SkipItemNumber(rest, '1');
    if (rest.empty()) return lines_.Fail("LoadObjectLayer needs a layer and a file path");
    Added(scene_.AddObject(std::string(rest)));
    return true;
}

bool SceneFileReader::ReadAddNullObject() {
    std::string_view rest = lines_.Rest();
    // A number with nothing after it is left in place and becomes the null object's name.
    SkipItemNumber(rest, '1');
    if (rest.empty()) return lines_.Fail("AddNullObject needs a name");
    Added(scene_.AddNullObject(std::string(rest)));
    return true;
}

// Lights, cameras and bones get their names from the lines that follow.
bool SceneFileReader::ReadAddItem(HostItemType type) {
    // The default name stands until a name line replaces it; two lights left unnamed become
    // "Light" and "Light (2)".
    const std::string name(kDefaultNames[static_cast<int>(type)]);
    if (type == HostItemType::Light)
        Added(scene_.AddLight(name));
    else if (type == HostItemType::Camera)
        Added(scene_.AddCamera(name));
    else if (currentObject_ == nullptr)
        return lines_.Fail("AddBone comes before any object");
    else
        Added(scene_.AddBone(name, *currentObject_));
    return true;
}

// current_ follows each new item, but currentObject_ moves only with objects. Several AddBone
// lines in a row, or one after a light, therefore still go to the last object. Both pointers stay
// valid as items are added, since the scene keeps each item at its address.
HostItem& SceneFileReader::Added(HostItem& item) {
    current_ = &item;
    if (item.Type() == HostItemType::Object) currentObject_ = &item;
    return item;
}

// The current item must be of the type that the keyword names.
bool SceneFileReader::RequireCurrent(HostItemType type) {
    // For example, LightName after AddCamera fails with "LightName does not follow a light".
    if (current_ != nullptr && current_->Type() == type) return true;
    return lines_.Fail(std::string(lines_.Keyword()) + " does not follow " +
                       std::string(kTypeWords[static_cast<int>(type)]));
}

bool SceneFileReader::ReadItemName(HostItemType type) {
    if (!RequireCurrent(type)) return false;
    const std::string_view name = lines_.Rest();
    if (name.empty()) return lines_.Fail(std::string(lines_.Keyword()) + " needs a name");
    // Rename works out the clone suffix afresh, so a second light that is also named "Key" becomes
    // "Key (2)".
    scene_.Rename(*current_, std::string(name));
    return true;
}

// Older files have one camera and no AddCamera: its block starts with its motion.
bool SceneFileReader::ReadMotion(HostItemType type) {
    // The camera is created only while the scene has none. Once there is one, CameraMotion must
    // follow a camera like the other motion lines, or RequireCurrent refuses it.
    const bool cameraUnannounced = type == HostItemType::Camera && scene_.First(HostItemType::Camera) == nullptr;
    if (cameraUnannounced) Added(scene_.AddCamera());
    if (!RequireCurrent(type)) return false;
    // The frame rate is taken as it stands at this line, so a FramesPerSecond line further down
    // has no effect on this motion.
    SceneMotionReader motion(lines_, version_, scene_.FramesPerSecond());
    return motion.Read(*current_);
}

bool SceneFileReader::ReadPivot() {
    if (current_ == nullptr) return lines_.Fail(std::string(lines_.Keyword()) + " does not follow an item");
    std::vector<double> pivot;
    // Success guarantees exactly three numbers, which the indexing below relies on.
    if (!lines_.ParseNumbers(lines_.Rest(), 3, pivot)) return false;
    current_->SetPivot({pivot[0], pivot[1], pivot[2]});
    return true;
}

// Parents may come later in the file than their children, so they are resolved at the end.
bool SceneFileReader::ReadParent(ParentReference kind) {
    if (current_ == nullptr) return lines_.Fail(std::string(lines_.Keyword()) + " does not follow an item");
    const std::string_view text = lines_.Rest();
    uint32_t reference = 0;
    const int base = kind == ParentReference::ItemNumber ? 16 : 10;
    // The reference is unsigned, so a minus sign is refused, as are values over 32 bits and a "0x"
    // prefix. Comparing stop with the end of the text refuses trailing characters.
    const auto [stop, status] = std::from_chars(text.data(), text.data() + text.size(), reference, base);
    if (text.empty() || status != std::errc() || stop != text.data() + text.size())
        return lines_.Fail(base == 16 ? "expected an item number in hexadecimal" : "expected an object number");
    // FindReferenced subtracts 1 from an object number, which would wrap around for 0.
    if (kind == ParentReference::ObjectNumber && reference == 0) return lines_.Fail("object numbers count from 1");
    // The line number is kept so that a fault found after the last line still points at the line
    // that caused it.
    pendingParents_.push_back({current_, reference, kind, lines_.LineNumber()});
    return true;
}

// "Plugin <class> <number> <server>", the block's lines, "EndPlugin". Scene-wide classes
// and blocks before any item belong to the scene, the rest to the item before them.
bool SceneFileReader::ReadPlugin() {
    // Class and number are taken off in turn and what remains is the server name, which may hold
    // blanks: "Plugin ItemMotionHandler 1 My Server" names the server "My Server".
    std::string_view rest = lines_.Rest();
    HostPluginBlock block;
    block.serverClass = SceneLineReader::TakeWord(rest);
    const std::string_view number = SceneLineReader::TakeWord(rest);
    block.serverName = rest;
    int64_t instance = 0;
    if (block.serverName.empty()) return lines_.Fail("a Plugin line needs a class, a number and a server name");
    if (!lines_.ParseInteger(number, instance)) return false;
    // Kept for the message, because by the time the end of the text is reached the current line is
    // far from the opening one.
    const uint32_t openLine = lines_.LineNumber();
    for (;;) {
        if (!lines_.Advance()) return lines_.FailAt(openLine, "the plug-in block has no EndPlugin");
        // Comparing the first word lets an indented EndPlugin close the block. Other lines are
        // stored whole, with their indentation and blank lines included.
        if (lines_.Keyword() == "EndPlugin") break;
        block.lines.emplace_back(lines_.Line());
    }
    const bool sceneWide = current_ == nullptr || IsSceneWide(block.serverClass);
    (sceneWide ? scene_.PluginBlocks() : current_->PluginBlocks()).push_back(std::move(block));
    return true;
}

bool SceneFileReader::ReadLoadImage() {
    const std::string_view path = lines_.Rest();
    if (path.empty()) return lines_.Fail("LoadImage needs a file path");
    scene_.AddImage(std::string(path));
    return true;
}

// Makes one link per pending parent in the same order, so the index that SetParents reports in
// closing also finds the line to blame. A parent that cannot be found ends this before a single
// link is applied.
bool SceneFileReader::ResolveParents() {
    std::vector<HostScene::ParentLink> links;
    for (const PendingParent& pending : pendingParents_) {
        const HostItem* parent = FindReferenced(pending);
        if (parent == nullptr) return lines_.FailAt(pending.line, "the parent named here is not in the scene");
        links.push_back({pending.child, parent});
    }
    size_t closing = 0;
    if (!scene_.SetParents(links, closing))
        return lines_.FailAt(pendingParents_[closing].line, "this parent would make the item its own ancestor");
    return true;
}

// Item numbers carry the type in their first hex digit (1 object, 2 light, 3 camera,
// 4 bone) and the index among that type's items below it; a bone's number holds the bone's
// index within its object in bits 16 to 27 and the object's index in bits 0 to 15. Old
// files number objects from 1.
const HostItem* SceneFileReader::FindReferenced(const PendingParent& pending) const {
    constexpr uint32_t kObjectBase = 0x10000000;
    if (pending.kind == ParentReference::ObjectNumber) {
        // Keeps the number below the type digit, which a larger one would spill into. Object
        // number 3 becomes 0x10000002, the third object.
        if (pending.reference > 0x0FFFFFFF) return nullptr;
        return scene_.FindById(kObjectBase | (pending.reference - 1));
    }
    // Numbers of other types have the same layout as the scene's identifiers and can be looked up
    // directly; FindById gives null for a first digit it does not know.
    if (pending.reference >> 28 != 4) return scene_.FindById(pending.reference);
    // The scene numbers bones across all objects but the file numbers them within one, so a bone
    // is found through its object. 0x40020001 means object index 1 and bone index 2: the third
    // bone of the second object.
    const HostItem* object = scene_.FindById(kObjectBase | (pending.reference & 0xFFFF));
    if (object == nullptr) return nullptr;
    const HostItem* bone = scene_.First(HostItemType::Bone, object);
    // An index past the object's last bone ends with null, which the caller reports as a missing
    // parent.
    for (uint32_t index = (pending.reference >> 16) & 0xFFF; bone != nullptr && index > 0; --index)
        bone = scene_.Next(*bone);
    return bone;
}
