#pragma once

#include <cstdint>

#include "platform/GlobalLookup.h"

// What a plug-in module exports to the host: one descriptor record with its start-up and
// shutdown entries and its table of servers. The host opens the module, reads the
// descriptor by its symbol name, calls `startup` once, activates servers on demand with the
// server data that `startup` returned, and calls `shutdown` with it before unloading.

inline constexpr uint32_t kModuleSync = 0x04121994;
inline constexpr uint32_t kModuleVersion = 2;
inline constexpr uint32_t kModuleMachine = 0x300;
inline constexpr const char* kModuleDescriptorSymbol = "_mod_descrip";

// Server classes the host knows.
inline constexpr const char* kLayoutGenericClass = "LayoutGeneric";
inline constexpr const char* kGlobalClass = "Global";
inline constexpr const char* kItemMotionHandlerClass = "ItemMotionHandler";
inline constexpr const char* kDisplacementHandlerClass = "DisplacementHandler";

// What an activation returns.
enum ActivationResult : int32_t {
    kActivateOk = 0,
    kActivateMissingService = 2,  // a host service the server needs is not there
};

// version: the host's interface version; global: the lookup function, valid for the life of
// the module; local: the class's activation record (see below), may be null;
// serverData: what `startup` returned.
using ActivateFunc = int32_t (*)(int32_t version, GlobalLookup global, void* local, void* serverData);

// The local record of a `Global` activation: the host asks for the service named `id`, and
// the server answers by setting `data` to the service's record (or leaving it null).
struct GlobalServiceInstance {
    const char* id;
    void* data;
};

// One server of the module. The table ends with a record whose className is null.
struct ServerRecord {
    const char* className;
    const char* name;
    ActivateFunc activate;
};

struct ModuleDescriptor {
    uint32_t sync;     // kModuleSync
    uint32_t version;  // kModuleVersion
    uint32_t machine;  // kModuleMachine
    void* (*startup)();                  // returns the server data (may be null)
    void (*shutdown)(void* serverData);
    const ServerRecord* servers;
};

// The module's export, looked up by kModuleDescriptorSymbol.
extern "C" ModuleDescriptor _mod_descrip;
