#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ModuleDescriptor.h"

// One plug-in module (a shared library) as the host holds it: opened, its descriptor checked,
// started, its servers activated on demand, shut down and unloaded.
class PluginModule {
public:
    // Loads the library and checks its descriptor and server table. Null, with `error`
    // naming the file and the fault, when it is no usable module.
    static std::unique_ptr<PluginModule> Open(const std::string& path, std::string& error);

    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;
    // Shuts the module down when it was started, then unloads it.
    ~PluginModule();

    const std::string& Path() const { return path_; }
    const ModuleDescriptor& Descriptor() const { return *descriptor_; }
    const std::vector<ServerRecord>& Servers() const { return servers_; }

    // Calls the start-up entry once and keeps the server data it returns.
    void Startup();
    // Calls the shutdown entry with the server data, once, when the module was started.
    void Shutdown();
    bool IsStarted() const { return started_; }
    void* ServerData() const { return serverData_; }

    // The server of that class and name, or null.
    const ServerRecord* FindServer(const std::string& className, const std::string& name) const;
    // Runs the server's activation with the module's server data; returns its result.
    int32_t Activate(const ServerRecord& server, int32_t version, GlobalLookup lookup, void* local) const;

private:
    PluginModule(std::string path, void* handle, const ModuleDescriptor* descriptor);
    static std::string CheckDescriptor(const ModuleDescriptor& descriptor);
    static std::string ReadServers(const ServerRecord* table, std::vector<ServerRecord>& servers);

    std::string path_;
    void* handle_;
    const ModuleDescriptor* descriptor_;
    std::vector<ServerRecord> servers_;
    void* serverData_ = nullptr;
    bool started_ = false;
};
