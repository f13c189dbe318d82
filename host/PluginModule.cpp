/*
 * Wraps a shared library as a plug-in with a checked life cycle. Open loads it, checks the
 * descriptor and copies the server table, and only a library that passes becomes an object.
 * Startup then obtains the server data, which each Activate passes on and Shutdown hands back.
 * Server records point into the library, so they are of use only while the module object lives.
 */
#include "host/PluginModule.h"

#include <dlfcn.h>

#include <cassert>
#include <cstdio>

namespace {

// A table longer than this has lost its terminating record.
constexpr size_t kMaxServers = 256;

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

}  // namespace

std::unique_ptr<PluginModule> PluginModule::Open(const std::string& path, std::string& error) {
    // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps one module's symbols from satisfying another's.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = "cannot load module '" + path + "': " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto* descriptor = static_cast<const ModuleDescriptor*>(dlsym(handle, kModuleDescriptorSymbol));
    std::string fault = descriptor ? CheckDescriptor(*descriptor) : std::string("it has no entry point ") +
                                                                        kModuleDescriptorSymbol;
    std::vector<ServerRecord> servers;
    // The table is read only once the descriptor has passed, since that check rules out a null
    // table.
    if (fault.empty()) fault = ReadServers(descriptor->servers, servers);
    if (!fault.empty()) {
        error = "module '" + path + "' is not a usable plug-in: " + fault;
        dlclose(handle);
        return nullptr;
    }
    // From here the object owns the handle, and its destructor closes it.
    std::unique_ptr<PluginModule> module(new PluginModule(path, handle, descriptor));
    module->servers_ = std::move(servers);
    return module;
}

PluginModule::PluginModule(std::string path, void* handle, const ModuleDescriptor* descriptor)
    : path_(std::move(path)), handle_(handle), descriptor_(descriptor) {}

// Shutdown comes first because its entry is code inside the library that dlclose may unmap.
PluginModule::~PluginModule() {
    Shutdown();
    dlclose(handle_);
}

// Returns the first fault found, or an empty string when the descriptor is usable. The sync value
// and version are compared before the entries are looked at.
std::string PluginModule::CheckDescriptor(const ModuleDescriptor& descriptor) {
    if (descriptor.sync != kModuleSync)
        return "its descriptor has the synchronisation value " + Hex(descriptor.sync) + ", not " + Hex(kModuleSync);
    if (descriptor.version != kModuleVersion)
        return "its descriptor version is " + std::to_string(descriptor.version) + ", not " +
               std::to_string(kModuleVersion);
    if (descriptor.machine != kModuleMachine)
        return "it is built for machine " + Hex(descriptor.machine) + ", not " + Hex(kModuleMachine);
    if (descriptor.startup == nullptr) return "it has no start-up entry";
    if (descriptor.shutdown == nullptr) return "it has no shutdown entry";
    if (descriptor.servers == nullptr) return "it has no server table";
    return {};
}

std::string PluginModule::ReadServers(const ServerRecord* table, std::vector<ServerRecord>& servers) {
    // The record with a null class name must be among the first 256, so a table holds at most 255
    // servers.
    for (size_t i = 0; i < kMaxServers; ++i) {
        const ServerRecord& server = table[i];
        if (server.className == nullptr) return {};
        if (server.name == nullptr || server.activate == nullptr)
            return "server " + std::to_string(i + 1) + " (" + server.className + ") has no name or no activation";
        servers.push_back(server);
    }
    return "its server table has no end within " + std::to_string(kMaxServers) + " servers";
}

void PluginModule::Startup() {
    assert(!started_ && "a module is started once");
    serverData_ = descriptor_->startup();
    started_ = true;
}

void PluginModule::Shutdown() {
    if (!started_) return;
    // Cleared before the call, so a further Shutdown, such as the destructor's after an explicit
    // one, does nothing.
    started_ = false;
    descriptor_->shutdown(serverData_);
    serverData_ = nullptr;
}

// Both names must match exactly, and the first match in table order wins. The result points into
// servers_, so it lasts as long as the module.
const ServerRecord* PluginModule::FindServer(const std::string& className, const std::string& name) const {
    for (const ServerRecord& server : servers_)
        if (className == server.className && name == server.name) return &server;
    return nullptr;
}

int32_t PluginModule::Activate(const ServerRecord& server, int32_t version, GlobalLookup lookup, void* local) const {
    assert(started_ && "servers are activated only between start-up and shutdown");
    return server.activate(version, lookup, local, serverData_);
}
