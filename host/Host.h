#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/DirectoryService.h"
#include "host/FileRequestService.h"
#include "host/GlobalRegistry.h"
#include "host/HostClock.h"
#include "host/HostLog.h"
#include "host/scene/LoadedScene.h"
#include "host/ImageListService.h"
#include "host/InfoMessageService.h"
#include "host/PluginModule.h"
#include "host/SystemCallService.h"
#include "host/panels/PanelScript.h"
#include "host/panels/PanelService.h"
#include "platform/SystemId.h"

enum class ClockKind { Real, Virtual };
enum class NodeKind { Workstation, RenderNode };

inline constexpr uint32_t kSystemWorkstation = 0x10000000u;

struct HostOptions {
    std::string contentDirectory;          // empty: the scene file's folder, else the current folder
    NodeKind node = NodeKind::Workstation;
    ClockKind clock = ClockKind::Real;
    std::string opener = "xdg-open";       // the program that opens documents
    std::FILE* messageStream = stdout;     // Info Messages; null prints nothing
    std::FILE* logStream = stderr;         // beeps and debug output; null writes nothing
    int32_t interfaceVersion = 4;          // what activations are told
    PanelWindows windows = PanelWindows::Headless;  // X11: open panels show in windows
};

// The stand-in for Layout: it publishes the host's global services, loads plug-in modules,
// starts them, activates their servers as Layout would and shuts them down in reverse order
// when it is destroyed. One Host lives at a time, in lwhost or inside a test.
class Host {
public:
    explicit Host(HostOptions options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Publishes the scene's services and loads the images it names. False, with `error`,
    // when an image cannot be read; the scene stays loaded.
    bool SetScene(std::unique_ptr<LoadedScene> scene, std::string& error);
    const LoadedScene* Scene() const { return scene_.get(); }
    // Adds an image to "LW Image List".
    bool AddImageFile(const std::string& path, std::string& error);

    // Opens and starts a module; null, with `error`, when it is no usable module.
    PluginModule* LoadModule(const std::string& path, std::string& error);
    // Activates the server of a class and name in the first module that has it. False,
    // with `error`, when no module has it; otherwise `result` is the activation's answer.
    bool Activate(const std::string& className, const std::string& name, void* local, int32_t& result,
                  std::string& error);
    // One instance of the handler each scene plug-in block names, in a module that serves
    // it; blocks of servers no module has are passed over. False, with `error`, when a
    // handler refused a block.
    bool CreateHandlerInstances(std::string& error);

    GlobalLookup Lookup() const { return GlobalRegistry::Lookup; }
    GlobalRegistry& Registry() { return registry_; }
    HostLog& Log() { return log_; }
    HostClock& Clock() { return *clock_; }
    InfoMessageService& Messages() { return messages_; }
    FileRequestService& FileRequests() { return fileRequests_; }
    DirectoryService& Directories() { return directories_; }
    ImageListService& Images() { return images_; }
    SystemCallService& SystemCalls() { return systemCalls_; }
    // The panel service, published as "LWPanelServices"; null when it could not start,
    // and then PanelError says why.
    PanelService* Panels() { return panels_.get(); }
    const std::string& PanelError() const { return panelError_; }
    // Runs the script from every idle wait of the plug-in (not owned; it must outlive the
    // run). False, with `error`, without the virtual clock or the panel service.
    bool SetScript(PanelScript* script, std::string& error);

private:
    // The first module with a server of that class and name, or null.
    const PluginModule* FindServer(const std::string& className, const std::string& name,
                                   const ServerRecord*& server) const;
    void* ResolveGlobal(const std::string& name);
    void UnloadLastModule();
    void PublishServices();
    void StartPanels();
    ScriptHooks ScriptHooksForRun();
    bool CreateHandlerInstance(const PluginModule& module, const ServerRecord& server, const ScenePluginBlock& block,
                               std::string& error);

    HostOptions options_;
    std::unique_ptr<HostClock> clock_;
    HostLog log_;
    GlobalRegistry registry_;
    InfoMessageService messages_;
    FileRequestService fileRequests_;
    DirectoryService directories_;
    ImageListService images_;
    SystemCallService systemCalls_;
    // After the system calls: panels going away drop their windows' timers there.
    std::unique_ptr<PanelService> panels_;
    std::string panelError_;
    SystemId systemId_;
    std::unique_ptr<LoadedScene> scene_;
    std::vector<std::unique_ptr<PluginModule>> modules_;  // in load order
    std::vector<std::string> resolving_;                  // Global servers being activated now
    struct ServedGlobal {
        std::string name;
        const PluginModule* module;
    };
    std::vector<ServedGlobal> servedGlobals_;  // Global records that modules handed out
};
