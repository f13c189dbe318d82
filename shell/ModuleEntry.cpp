/*
 * Connects the host's calls to the project document and the main window. Start-up makes one
 * document, which the host passes back as server data; the file also keeps a pointer to it,
 * because the playback services receive no server data. Both activations first store the host's
 * lookup, since every later service request goes through it. The window activation then checks the
 * services, copies the host's item and image names into the module's lists, runs the window loop
 * and empties those lists again. The other activation only hands out the service table.
 */
#include "shell/ModuleEntry.h"

#include <cstring>
#include <string>

#include "document/SceneNameList.h"
#include "platform/ImageList.h"
#include "platform/InfoMessages.h"
#include "platform/ItemInfo.h"
#include "platform/ModuleDescriptor.h"
#include "platform/PlayLists.h"
#include "platform/SceneInfo.h"
#include "platform/SystemId.h"
#include "project/ProjectDocument.h"
#include "scene/SceneEditor.h"
#include "shell/MainWindowLoop.h"
#include "shell/ModuleVersion.h"
#include "ui/ToolkitServices.h"
#include "ui/UnitTable.h"

namespace {

// The same object as the server data, not a second owner: ModuleShutdown deletes it through the
// server data and then resets this.
ProjectDocument* moduleDocument = nullptr;

constexpr const char* kReleaseDate = "Apr 30 1999";

// The lookup of the last activation, kept by the toolkit: the services reach the host
// through it too.
void KeepLookup(int32_t version, GlobalLookup lookup) {
    ToolkitServices::SetLookup(lookup);
    NoteInterfaceVersion(version);
}

// The host services the window cannot run without; false, with the user told, when one is
// missing. Without the companion the window runs, but records and plays no effect files.
bool HasWindowServices(const InfoMessages& messages) {
    if (ToolkitServices::Panels() == nullptr) {
        messages.error("Unable to activate LWPanelServices", "  Please add plugin 'LWPanels.p'");
        return false;
    }
    // Missing playback support only warns, so the activation goes on; the missing panel service
    // above ends it.
    if (LookupService<PlayLists>(ToolkitServices::Lookup()) == nullptr)
        messages.warning("ZDPlay 2.0 or greater not available.  You will be unable to record or play effect (zdm) data,",
                         "  Please add plugin 'ZDPlay.p'");
    return true;
}

// The item service, when it and the scene service are there and the scene has a frame rate
// the time fields can divide by; null, with the user told, otherwise.
const ItemInfo* SceneItems(const InfoMessages& messages) {
    const SceneInfo* scene = LookupService<SceneInfo>(ToolkitServices::Lookup());
    const ItemInfo* items = LookupService<ItemInfo>(ToolkitServices::Lookup());
    if (scene == nullptr || items == nullptr) {
        messages.error(scene == nullptr ? "Unable to activate LW Scene Info" : "Unable to activate LW Item Info",
                       "  The host does not offer the scene's items");
        return nullptr;
    }
    // Written as a negation so that a rate that is not a number is refused along with zero and
    // negative ones.
    if (!(scene->framesPerSecond > 0)) {
        messages.error("The scene has no frame rate", "  Set the frames per second of the scene first");
        return nullptr;
    }
    // One "f" is the length of a frame: at 25 frames per second 1.0 / 25 = 0.04. It is set again
    // at each activation because the scene's rate may have changed.
    UnitOverride("f", 1.0 / scene->framesPerSecond);
    return items;
}

// An id of 0 ends each type's chain. An item whose name comes back null is left out of the list.
void ReadLayoutItems(const ItemInfo& items) {
    for (ItemType type : {ItemType::Object, ItemType::Light, ItemType::Camera})
        for (HostItemId item = items.first(type, 0); item != 0; item = items.next(item))
            if (const char* name = items.name(item)) LayoutItemNames().Add(item, name);
}

void ReadImages() {
    const ImageList* images = LookupService<ImageList>(ToolkitServices::Lookup());
    if (images == nullptr) return;
    for (HostImageId image = images->first(); image != 0; image = images->next(image))
        if (const char* name = images->name(image)) ImageNames().Add(image, name);
}

// Reached only after a window run. The next activation reads the names again from the scene as it
// is then.
void ForgetScene(ProjectDocument& document) {
    document.Scene().Clear();
    LayoutItemNames().Clear();
    ImageNames().Clear();
}

const CreateServices kServiceTable = {ServiceVersionText, ServiceNoOp, ServiceGoToFrame};

}  // namespace

void* ModuleStartup() {
    moduleDocument = new ProjectDocument();
    return moduleDocument;
}

void ModuleShutdown(void* serverData) {
    delete static_cast<ProjectDocument*>(serverData);
    if (serverData == moduleDocument) moduleDocument = nullptr;
    ForgetInterfaceVersion();
    ForgetMainWindowRuns();
}

// The lookup must be kept before the message service is asked for, as that request depends on it.
// Every early return comes before the names are read, so a failed activation leaves nothing to
// forget.
int32_t ActivateLayoutGeneric(int32_t version, GlobalLookup lookup, void*, void* serverData) {
    KeepLookup(version, lookup);
    const InfoMessages* messages = ToolkitServices::Messages();
    auto* document = static_cast<ProjectDocument*>(serverData);
    if (messages == nullptr || document == nullptr) return kActivateMissingService;
    if (!HasWindowServices(*messages)) return kActivateMissingService;
    const ItemInfo* items = SceneItems(*messages);
    if (items == nullptr) return kActivateMissingService;
    ReadLayoutItems(*items);
    ReadImages();
    RunMainWindowLoop(*document, lookup);
    ForgetScene(*document);
    return kActivateOk;
}

int32_t ActivateCreateServices(int32_t version, GlobalLookup lookup, void* local, void*) {
    KeepLookup(version, lookup);
    auto* instance = static_cast<GlobalServiceInstance*>(local);
    // The id is tested for null first because strcmp needs a valid string. The table is a const
    // object despite the cast, so whoever receives it must only read it.
    if (instance != nullptr && instance->id != nullptr && std::strcmp(instance->id, CreateServices::kName) == 0)
        instance->data = const_cast<CreateServices*>(&kServiceTable);
    return kActivateOk;
}

const CreateServices& ModuleServiceTable() { return kServiceTable; }

const char* ServiceVersionText() {
    // Built at the first call and then kept, so the returned pointer stays valid after the call.
    static const std::string text = std::string("Zandrel Create ") + kReleaseDate;
    return text.c_str();
}

void ServiceNoOp() {}

int32_t ServiceGoToFrame(int32_t frame) {
    const SystemId* system = LookupService<SystemId>(ToolkitServices::Lookup());
    // Without the system service the module carries on as if it were not on a render node.
    if (system != nullptr && IsRenderNode(system->value)) return -1;
    Simulation* world = moduleDocument != nullptr ? moduleDocument->World() : nullptr;
    // The Simulation's own rate turns the frame into seconds, not the host scene's: frame 45 at 30
    // per second becomes 1.5.
    if (world == nullptr || !(world->FramesPerSecond() > 0)) return 0;
    (void)moduleDocument->SetTime(frame / world->FramesPerSecond());
    return 0;
}

ProjectDocument* ModuleDocument() { return moduleDocument; }
