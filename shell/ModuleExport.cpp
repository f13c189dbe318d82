// What the module exports to the host: its descriptor with the two servers.

#include "platform/CreateServices.h"
#include "platform/ModuleDescriptor.h"
#include "shell/ModuleEntry.h"

namespace {

const ServerRecord kServers[] = {
    {kLayoutGenericClass, "Zandrel2", ActivateLayoutGeneric},
    {kGlobalClass, CreateServices::kName, ActivateCreateServices},
    {nullptr, nullptr, nullptr},
};

}  // namespace

// C linkage comes from the declaration in ModuleDescriptor.h.
ModuleDescriptor _mod_descrip = {
    kModuleSync, kModuleVersion, kModuleMachine, ModuleStartup, ModuleShutdown, kServers,
};
