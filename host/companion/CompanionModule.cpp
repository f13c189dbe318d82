// The companion's module entry: its descriptor and its servers.

#include "host/companion/Companion.h"
#include "platform/CompanionRecords.h"
#include "platform/ModuleDescriptor.h"

namespace {

// The servers below cast serverData back to Companion unchecked, so it must be the pointer
// returned here or null.
void* Startup() { return new Companion(); }

// Null is accepted, since delete ignores it. Deleting the Companion also ends its records and its
// effect file registry, so pointers to them must no longer be used.
void Shutdown(void* serverData) { delete static_cast<Companion*>(serverData); }

int32_t ActivatePlayLists(int32_t, GlobalLookup lookup, void* local, void* serverData) {
    if (serverData == nullptr) return kActivateMissingService;
    return static_cast<Companion*>(serverData)->ActivatePlayLists(lookup, static_cast<GlobalServiceInstance*>(local));
}

// A null `local` is passed on as it is; ActivateHandler answers it with kActivateBadOptions.
int32_t ActivateItemMotion(int32_t, GlobalLookup lookup, void* local, void* serverData) {
    if (serverData == nullptr) return kActivateMissingService;
    return static_cast<Companion*>(serverData)->ActivateHandler(Companion::Handler::ItemMotion, lookup,
                                                                static_cast<const HandlerActivation*>(local));
}

int32_t ActivateDisplacement(int32_t, GlobalLookup lookup, void* local, void* serverData) {
    if (serverData == nullptr) return kActivateMissingService;
    return static_cast<Companion*>(serverData)->ActivateHandler(Companion::Handler::Displacement, lookup,
                                                                static_cast<const HandlerActivation*>(local));
}

// The descriptor carries no count, so the all-null row marks the end and new servers go above it.
// The two handler rows share a name and differ by class, which is why each has its own function to
// pass the matching Handler value.
const ServerRecord kServers[] = {
    {kGlobalClass, PlayLists::kName, ActivatePlayLists},
    {kItemMotionHandlerClass, kCompanionHandlerName, ActivateItemMotion},
    {kDisplacementHandlerClass, kCompanionHandlerName, ActivateDisplacement},
    {nullptr, nullptr, nullptr},
};

}  // namespace

// C linkage comes from the declaration in ModuleDescriptor.h.
ModuleDescriptor _mod_descrip = {
    kModuleSync, kModuleVersion, kModuleMachine, Startup, Shutdown, kServers,
};
