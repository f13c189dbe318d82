/*
 * Answers activations from one set of record lists, to which the published play-list record
 * points, so records added later are visible through it without another activation. Both kinds of
 * activation first try to obtain the creation services; then one hands out the play-list record,
 * while the other checks the option lines and adds a record for the item. New item records start
 * with the scene's frame range and share the one effect file registry, which is destroyed with the
 * object.
 */
#include "host/companion/Companion.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/companion/CompanionEffectFiles.h"
#include "platform/CompanionRecords.h"
#include "platform/SceneInfo.h"

namespace {

// A null line counts as empty text. The result is a view into the caller's characters, so it must
// not outlive them.
std::string_view Trimmed(const char* line) {
    std::string_view text(line ? line : "");
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

// A plain cast would turn -1 into 4294967295.
uint32_t FrameOrZero(int32_t frame) { return frame < 0 ? 0 : static_cast<uint32_t>(frame); }

}  // namespace

Companion::Companion() : playLists_{CreateEffectFileRegistry(), &displacements_, &itemMotions_, &scenes_} {
    scenes_.Add();
}

Companion::~Companion() { DestroyEffectFileRegistry(playLists_.effectFiles); }

int32_t Companion::ActivatePlayLists(GlobalLookup lookup, GlobalServiceInstance* instance) {
    AskForServices(lookup);
    // An instance with another name, or with none, is left untouched and the result is still
    // kActivateOk.
    if (instance && instance->id && std::strcmp(instance->id, PlayLists::kName) == 0) instance->data = &playLists_;
    return kActivateOk;
}

int32_t Companion::ActivateHandler(Handler handler, GlobalLookup lookup, const HandlerActivation* activation) {
    AskForServices(lookup);
    // Checked before anything is added, so a refused activation leaves the record lists as they
    // were.
    if (activation == nullptr || !ReadOptions(*activation)) return kActivateBadOptions;
    if (handler == Handler::Displacement)
        AddDisplacement(lookup, activation->item);
    else
        AddItemMotion(lookup, activation->item);
    return kActivateOk;
}

void Companion::AskForServices(GlobalLookup lookup) {
    // Asked again at each activation until a lookup succeeds; from then on the pointer is kept.
    if (services_ == nullptr) services_ = LookupService<CreateServices>(lookup);
}

// The companion writes no options of its own but the end line; a block without it is not
// one the companion wrote.
bool Companion::ReadOptions(const HandlerActivation& activation) {
    // Zero lines pass this check, even with a null pointer, but are still refused below: an empty
    // range holds no end line.
    if (activation.lineCount < 0 || (activation.lineCount > 0 && activation.lines == nullptr)) return false;
    const char* const* end = activation.lines + activation.lineCount;
    return std::any_of(activation.lines, end,
                       [](const char* line) { return Trimmed(line) == kCompanionBlockEnd; });
}

// The frame numbers are copied when a record is added, and the effect range starts as the whole
// scene. Without scene information all four are 0.
void Companion::InitFrames(GlobalLookup lookup, uint32_t& sceneFirst, uint32_t& sceneLast, uint32_t& effectStart,
                           uint32_t& effectEnd) const {
    const SceneInfo* scene = LookupService<SceneInfo>(lookup);
    sceneFirst = scene ? FrameOrZero(scene->firstFrame) : 0;
    sceneLast = scene ? FrameOrZero(scene->lastFrame) : 0;
    effectStart = sceneFirst;
    effectEnd = sceneLast;
}

void Companion::AddDisplacement(GlobalLookup lookup, HostItemId item) {
    CompanionDisplacement& record = displacements_.Add(item);
    InitFrames(lookup, record.sceneFirstFrame, record.sceneLastFrame, record.effectStartFrame, record.effectEndFrame);
    record.effectFiles = playLists_.effectFiles;
}

void Companion::AddItemMotion(GlobalLookup lookup, HostItemId item) {
    ItemMotionRecord& record = itemMotions_.Add(item);
    InitFrames(lookup, record.sceneFirstFrame, record.sceneLastFrame, record.effectStartFrame, record.effectEndFrame);
    record.effectFiles = playLists_.effectFiles;
}
