/*
 * Assembles the services a plug-in sees and runs modules against them. The constructor starts the
 * panels, publishes the service records in the registry and installs ResolveGlobal for names
 * nobody published; SetScene adds the scene's records. Activation by name, global lookups and the
 * scene's handler blocks all find their server through FindServer, which searches the loaded
 * modules. A module being activated can look up a global and so re-enter the host through
 * ResolveGlobal. Modules are unloaded in reverse order, before the services they use are
 * destroyed.
 */
#include "host/Host.h"

#include <unistd.h>

#include <algorithm>

#include "host/companion/HandlerActivation.h"
#include "platform/DirectoryInfo.h"
#include "platform/FileRequest.h"
#include "platform/ImageList.h"
#include "platform/InfoMessages.h"
#include "platform/SystemCalls.h"

namespace {

std::string CurrentFolder() {
    char folder[4096];
    return getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
}

// "/a/b.lws" gives "/a", "/b.lws" gives "/", and a bare "b.lws" gives the current folder.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return CurrentFolder();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string ResolveAgainst(const std::string& folder, const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    return folder + "/" + path;
}

std::unique_ptr<HostClock> MakeClock(ClockKind kind) {
    if (kind == ClockKind::Virtual) return std::make_unique<VirtualClock>();
    return std::make_unique<RealClock>();
}

}  // namespace

// The initialisers read options_, since the parameter has been moved from. options_ must therefore
// be initialised first, and the clock and log before systemCalls_, which is built from them.
Host::Host(HostOptions options)
    : options_(std::move(options)),
      clock_(MakeClock(options_.clock)),
      log_(options_.logStream),
      messages_(options_.messageStream),
      directories_(options_.contentDirectory.empty() ? CurrentFolder() : options_.contentDirectory),
      systemCalls_(*clock_, log_, options_.opener),
      systemId_{options_.node == NodeKind::RenderNode ? kSystemRenderNode : kSystemWorkstation} {
    // Comes before PublishServices, which publishes the panel record only if panels_ is set.
    StartPanels();
    PublishServices();
    registry_.SetResolver([this](const std::string& name) { return ResolveGlobal(name); });
}

// Without its panel service the host runs on, as Layout does without its panels plug-in:
// the plug-in finds no "LWPanelServices" and says so.
void Host::StartPanels() {
    PanelServiceOptions options;
    options.windows = options_.windows;
    options.windowDestroyed = [this](NativeWindow* window) { systemCalls_.DropWindow(window); };
    panels_ = PanelService::Create(options, panelError_);
    if (!panels_) {
        log_.Write("panels: " + panelError_ + "\n");
        return;
    }
    systemCalls_.SetPanels(panels_.get());
}

// The script is kept as a plain pointer, so it must stay alive for as long as a scripted wait can
// run.
bool Host::SetScript(PanelScript* script, std::string& error) {
    if (dynamic_cast<VirtualClock*>(clock_.get()) == nullptr || !panels_) {
        error = panels_ ? "a script runs on the virtual clock only" : panelError_;
        return false;
    }
    systemCalls_.SetScriptedWait([this, script, hooks = ScriptHooksForRun()] { script->Wait(*panels_, hooks); });
    return true;
}

ScriptHooks Host::ScriptHooksForRun() {
    // The unchecked cast relies on SetScript having established that the clock is virtual.
    auto* clock = static_cast<VirtualClock*>(clock_.get());
    return {[clock] { return clock->Now(); },
            [this](NativeWindow* window) { return systemCalls_.Timers().NextDue(window); },
            [clock](uint64_t time) { clock->Advance(time > clock->Now() ? time - clock->Now() : 0); },
            [this](std::optional<std::string> path) { fileRequests_.QueueAnswer(std::move(path)); }};
}

Host::~Host() {
    // The plug-in loaded last may hold records of the modules before it (the companion's
    // effect files), so modules go in reverse order.
    while (!modules_.empty()) UnloadLastModule();
    // Cleared only now, so that a module's Shutdown still finds the panels and the scripted wait
    // in place.
    systemCalls_.SetScriptedWait(nullptr);
    systemCalls_.SetPanels(nullptr);
}

void Host::UnloadLastModule() {
    PluginModule* module = modules_.back().get();
    module->Shutdown();
    // Whoever asks after this gets no record from a module that is gone.
    std::erase_if(servedGlobals_, [&](const ServedGlobal& served) {
        if (served.module != module) return false;
        registry_.Withdraw(served.name);
        return true;
    });
    // Destroys the module, so it comes after Shutdown and after its records have been withdrawn.
    modules_.pop_back();
}

void Host::PublishServices() {
    registry_.Publish(InfoMessages::kName, messages_.Table());
    registry_.Publish(FileRequest::kName, fileRequests_.Table());
    registry_.Publish(DirectoryInfo::kName, directories_.Table());
    registry_.Publish(ImageList::kName, images_.Table());
    registry_.Publish(SystemCalls::kName, systemCalls_.Table());
    registry_.Publish(SystemId::kName, &systemId_);
    if (panels_) registry_.Publish(PanelServices::kName, PanelService::Table());
}

std::vector<std::string> Host::SetScene(std::unique_ptr<LoadedScene> scene) {
    // Destroys any earlier scene, whose records the registry may still name, so the three calls
    // below must follow at once. The scene must not be null.
    scene_ = std::move(scene);
    registry_.Publish(SceneInfo::kName, scene_->Info());
    registry_.Publish(ItemInfo::kName, scene_->Items());
    registry_.Publish(ObjectInfo::kName, scene_->Objects());
    // A directory given in the options wins over the scene's folder. This has to be settled before
    // the loop below, which resolves relative image paths against it.
    if (options_.contentDirectory.empty() && scene_->Info()->fileName)
        directories_.SetContentDirectory(FolderOf(scene_->Info()->fileName));
    std::vector<std::string> leftOut;
    for (const std::string& file : scene_->ImageFiles()) {
        std::string error;
        if (!AddImageFile(ResolveAgainst(directories_.ContentDirectory(), file), error))
            leftOut.push_back(error + "; the scene is loaded without it");
    }
    return leftOut;
}

bool Host::AddImageFile(const std::string& path, std::string& error) {
    std::optional<HostImage> image = HostImage::ReadFile(path, error);
    if (!image) return false;
    images_.Add(std::move(*image));
    return true;
}

// The returned pointer stays valid as more modules load, because the vector holds owning pointers;
// it ends when the module is unloaded.
PluginModule* Host::LoadModule(const std::string& path, std::string& error) {
    std::unique_ptr<PluginModule> module = PluginModule::Open(path, error);
    if (!module) return nullptr;
    module->Startup();
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

// Modules are searched in load order, so the first one loaded wins when two have the same server.
// Callers test the returned module.
const PluginModule* Host::FindServer(const std::string& className, const std::string& name,
                                     const ServerRecord*& server) const {
    for (const std::unique_ptr<PluginModule>& module : modules_) {
        server = module->FindServer(className, name);
        if (server) return module.get();
    }
    return nullptr;
}

// True means only that a server was found and run; its own verdict is in result, which is left
// untouched on failure.
bool Host::Activate(const std::string& className, const std::string& name, void* local, int32_t& result,
                    std::string& error) {
    const ServerRecord* server = nullptr;
    const PluginModule* module = FindServer(className, name, server);
    if (module == nullptr) {
        error = "no module has a " + className + " server named '" + name + "'";
        return false;
    }
    result = module->Activate(*server, options_.interfaceVersion, Lookup(), local);
    return true;
}

void* Host::ResolveGlobal(const std::string& name) {
    // A Global server that asks for its own name while it is being activated gets nothing.
    if (std::find(resolving_.begin(), resolving_.end(), name) != resolving_.end()) return nullptr;
    const ServerRecord* server = nullptr;
    const PluginModule* module = FindServer(kGlobalClass, name, server);
    if (module == nullptr) return nullptr;
    // The stack covers indirect cycles too: if A looks up B and B looks up A, the inner request
    // for A gets null.
    resolving_.push_back(name);
    GlobalServiceInstance instance{name.c_str(), nullptr};
    int32_t result = module->Activate(*server, options_.interfaceVersion, Lookup(), &instance);
    resolving_.pop_back();
    // A failed activation publishes nothing, so the next lookup of the name tries again.
    if (result != kActivateOk || instance.data == nullptr) return nullptr;
    // Layout activates a Global server once and hands its record to every later caller.
    registry_.Publish(name, instance.data);
    // Remembers which module gave the record, so that UnloadLastModule can withdraw it.
    servedGlobals_.push_back({name, module});
    return instance.data;
}

// Having no scene counts as success, and a block whose server is in no loaded module is skipped.
// The first refusal stops the loop, leaving the instances made before it.
bool Host::CreateHandlerInstances(std::string& error) {
    if (!scene_) return true;
    for (const ScenePluginBlock& block : scene_->PluginBlocks()) {
        const ServerRecord* server = nullptr;
        const PluginModule* module = FindServer(block.className, block.serverName, server);
        if (module && !CreateHandlerInstance(*module, *server, block, error)) return false;
    }
    return true;
}

bool Host::CreateHandlerInstance(const PluginModule& module, const ServerRecord& server,
                                 const ScenePluginBlock& block, std::string& error) {
    // These pointers borrow the block's strings, and the array itself lasts only until this method
    // returns.
    std::vector<const char*> lines;
    for (const std::string& line : block.lines) lines.push_back(line.c_str());
    HandlerActivation activation{block.item, lines.data(), static_cast<int32_t>(lines.size())};
    int32_t result = module.Activate(server, options_.interfaceVersion, Lookup(), &activation);
    if (result == kActivateOk) return true;
    error = "the " + block.className + " '" + block.serverName + "' of item " + std::to_string(block.item) +
            " refused its options (result " + std::to_string(result) + ")";
    return false;
}
