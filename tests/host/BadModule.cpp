// Modules that a host must refuse, one per BAD_MODULE value.

#include "platform/ModuleDescriptor.h"

namespace {

// Which of these helpers is used depends on BAD_MODULE: the variant without a descriptor needs
// neither function, and the one without a shutdown entry leaves Shutdown out.
[[maybe_unused]] void* Startup() { return nullptr; }
[[maybe_unused]] void Shutdown(void*) {}
int32_t Activate(int32_t, GlobalLookup, void*, void*) { return kActivateOk; }

#if BAD_MODULE == 4
// Every record valid and none ending the table.
struct EndlessTable {
    EndlessTable() {
        // Fills all 300 records, more than the 256 within which the host expects an end.
        for (ServerRecord& server : servers) server = {kGlobalClass, "Endless", Activate};
    }
    ServerRecord servers[300];
} endless;
#define SERVERS endless.servers
#elif BAD_MODULE == 5
// The table is properly ended, so the missing name is its only fault.
const ServerRecord kNameless[] = {{kGlobalClass, nullptr, Activate}, {nullptr, nullptr, nullptr}};
#define SERVERS kNameless
#else
// A valid table for the variants whose fault lies in the descriptor.
[[maybe_unused]] const ServerRecord kServers[] = {{kGlobalClass, "Fine", Activate}, {nullptr, nullptr, nullptr}};
#define SERVERS kServers
#endif

}  // namespace

#if BAD_MODULE == 1
extern "C" int NotADescriptor() { return 0; }
#elif BAD_MODULE == 2
ModuleDescriptor _mod_descrip = {0x12345678, kModuleVersion, kModuleMachine, Startup, Shutdown, SERVERS};
#elif BAD_MODULE == 3
// The null stands in the place of the shutdown entry; the other fields are valid.
ModuleDescriptor _mod_descrip = {kModuleSync, kModuleVersion, kModuleMachine, Startup, nullptr, SERVERS};
#else
ModuleDescriptor _mod_descrip = {kModuleSync, kModuleVersion, kModuleMachine, Startup, Shutdown, SERVERS};
#endif
