// A plug-in module for the host's tests. It links nothing of the host: it looks every service
// up through the global-lookup function, uses it, and writes what it got into a journal that
// the test reads through the exported TestModuleJournal.

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/CreateServices.h"
#include "platform/DirectoryInfo.h"
#include "platform/FileRequest.h"
#include "platform/ImageList.h"
#include "platform/InfoMessages.h"
#include "platform/ItemInfo.h"
#include "platform/ModuleDescriptor.h"
#include "platform/ObjectInfo.h"
#include "platform/PanelServices.h"
#include "platform/PlayLists.h"
#include "platform/SceneInfo.h"
#include "platform/SystemCalls.h"
#include "platform/SystemId.h"

namespace {

// Nothing in the module empties it, so lines of successive activations pile up in call order.
std::vector<std::string> journal;
// Only its address counts: Startup hands it out, and the later calls compare their data pointer
// with it to show that the host passed it on unchanged.
int serverData = 0;
GlobalLookup keptLookup = nullptr;  // from the last activation, as a plug-in keeps it

// The attribute makes the compiler check the arguments against the format. A line longer than 511
// characters is cut, not overrun.
__attribute__((format(printf, 1, 2))) void Note(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    journal.emplace_back(text);
}

// The service's own kName goes into the journal, found or not. The result may be null, so callers
// check it before use.
template <class Service>
const Service* Fetch(GlobalLookup lookup) {
    const Service* service = LookupService<Service>(lookup);
    Note("%s %s", service ? "found" : "missing", Service::kName);
    return service;
}

void NoteScene(GlobalLookup lookup) {
    const SceneInfo* scene = Fetch<SceneInfo>(lookup);
    if (scene)
        Note("scene '%s' file '%s' frames %d-%d at %g", scene->name, scene->fileName, scene->firstFrame,
             scene->lastFrame, scene->framesPerSecond);
}

void NoteItems(GlobalLookup lookup) {
    const ItemInfo* items = Fetch<ItemInfo>(lookup);
    const ObjectInfo* objects = Fetch<ObjectInfo>(lookup);
    if (items == nullptr || objects == nullptr) return;
    // An identifier of 0 ends each walk. The inner walk passes the item as parent, so its bones
    // are noted right beneath it.
    for (int32_t type = 0; type <= 2; ++type)
        for (HostItemId id = items->first(ItemType(type), 0); id; id = items->next(id)) {
            double position[3];
            // With TestScene behind the service, item 3 is noted at (3 0 2.5), which proves that
            // both the identifier and the time arrived.
            items->param(id, ItemParam::Position, 2.5, position);
            Note("item %d type %d '%s' at (%g %g %g)", id, type, items->name(id), position[0], position[1], position[2]);
            if (type == 0) Note("  file '%s'", objects->fileName(id));
            for (HostItemId bone = items->first(ItemType::Bone, id); bone; bone = items->next(bone))
                Note("  bone %d '%s'", bone, items->name(bone));
        }
}

void NoteImages(GlobalLookup lookup) {
    const ImageList* images = Fetch<ImageList>(lookup);
    if (images == nullptr) return;
    for (HostImageId id = images->first(); id; id = images->next(id)) {
        int32_t width = 0, height = 0;
        uint8_t rgb[3];
        images->size(id, &width, &height);
        // The right end of the first row: an image 4 wide is read at column 3, row 0. A corner
        // other than 0, 0 reveals a mirrored image.
        images->rgb(id, width - 1, 0, rgb);
        Note("image %d '%s' %dx%d top-right %d %d %d", id, images->name(id), width, height, rgb[0], rgb[1], rgb[2]);
    }
}

void NoteFolderAndFiles(GlobalLookup lookup) {
    const DirectoryInfo* folders = Fetch<DirectoryInfo>(lookup);
    if (folders) Note("content '%s'", folders->directory(kContentDirectory));
    const FileRequest* files = Fetch<FileRequest>(lookup);
    if (files == nullptr) return;
    char name[260] = "*.lwo";
    char result[260] = "";
    // Both buffers are noted after the call, so the journal shows whatever the host wrote into
    // either of them.
    int32_t chosen = files->request("Open", name, "Objects", result, sizeof result);
    Note("file request %d '%s' '%s'", chosen, name, result);
}

void NoteSystem(GlobalLookup lookup) {
    const SystemId* system = Fetch<SystemId>(lookup);
    if (system) Note("system 0x%08X", system->value);
    const SystemCalls* calls = Fetch<SystemCalls>(lookup);
    if (calls == nullptr) return;
    calls->messageBeep(1);
    calls->outputDebugString("test module here\n");
    Note("timer %u", calls->setTimer(nullptr, 100, 50));
    // The kill passes the 100 that was asked for, not the value setTimer returned.
    calls->killTimer(nullptr, 100);
}

void NoteCompanion(GlobalLookup lookup) {
    const PlayLists* lists = Fetch<PlayLists>(lookup);
    if (lists == nullptr) return;
    SceneRecord* scene = lists->scenes->First();
    Note("play lists registry %s scene record %s", lists->effectFiles ? "set" : "none", scene ? "set" : "none");
    // Records are looked up by identifier, so one above 9 would not be noted. An item may have a
    // record in both lists, or in neither.
    for (HostItemId id = 1; id <= 9; ++id) {
        if (DisplacementEntry* entry = lists->displacements->FindById(id))
            Note("  displacement of %d frames %u-%u", id, entry->record->sceneFirstFrame, entry->record->sceneLastFrame);
        if (ItemMotionRecord* motion = lists->itemMotions->FindById(id))
            Note("  item motion of %d frames %u-%u", id, motion->sceneFirstFrame, motion->sceneLastFrame);
    }
}

int32_t ActivateGeneric(int32_t version, GlobalLookup lookup, void* local, void* data) {
    keptLookup = lookup;
    Note("generic version %d local %s data %s", version, local ? "set" : "null", data == &serverData ? "ok" : "wrong");
    const InfoMessages* messages = Fetch<InfoMessages>(lookup);
    // Only the message service is required. Any other absent service leaves a "missing" line and
    // the activation still runs to its end.
    if (messages == nullptr) return kActivateMissingService;
    messages->warning("first line", "second line");
    Fetch<PanelServices>(lookup);
    NoteScene(lookup);
    NoteItems(lookup);
    NoteImages(lookup);
    NoteFolderAndFiles(lookup);
    NoteSystem(lookup);
    NoteCompanion(lookup);
    return kActivateOk;
}

const char* VersionText() { return "test 1.0"; }
void NoOp() {}
int32_t GoToFrame(int32_t frame) { return frame < 0 ? -1 : 0; }
// The host receives just the address of this table, so it has static storage and outlives the
// activation that hands it over.
const CreateServices kCreateServices{VersionText, NoOp, GoToFrame};

// The answer goes back through instance->data. An identifier other than that of CreateServices
// leaves the field as it was, yet the call still reports kActivateOk.
int32_t ActivateGlobal(int32_t version, GlobalLookup lookup, void* local, void* data) {
    keptLookup = lookup;
    auto* instance = static_cast<GlobalServiceInstance*>(local);
    Note("global version %d id '%s' lookup %s data %s", version, instance->id, lookup ? "set" : "null",
         data == &serverData ? "ok" : "wrong");
    if (std::strcmp(instance->id, CreateServices::kName) == 0) instance->data = const_cast<CreateServices*>(&kCreateServices);
    return kActivateOk;
}

void* Startup() {
    Note("startup");
    return &serverData;
}

// A plug-in may still reach the companion's records while it shuts down.
void Shutdown(void* data) {
    Note("shutdown data %s", data == &serverData ? "ok" : "wrong");
    // Looked up directly, not through Fetch, so that the journal gets a single line with its own
    // wording. A module that was never activated has no lookup and skips it.
    if (keptLookup) Note("at shutdown %s", LookupService<PlayLists>(keptLookup) ? "play lists found" : "play lists gone");
    keptLookup = nullptr;
}

// The row of nulls ends the table, as it carries no count.
const ServerRecord kServers[] = {
    {kLayoutGenericClass, "TestGeneric", ActivateGeneric},
    {kGlobalClass, CreateServices::kName, ActivateGlobal},
    {nullptr, nullptr, nullptr},
};

}  // namespace

ModuleDescriptor _mod_descrip = {kModuleSync, kModuleVersion, kModuleMachine, Startup, Shutdown, kServers};

// C linkage keeps the name unmangled, so a test can find it by that name. The pointer leads to the
// live journal, not a copy.
extern "C" std::vector<std::string>* TestModuleJournal() { return &journal; }
