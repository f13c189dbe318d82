// lwhost: plays Layout for a plug-in module. It loads the companion and the module, gives
// them the scene and images named on the command line, activates the generic servers asked
// for and shuts everything down again.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/CommandLine.h"
#include "host/Host.h"
#include "host/SceneFiles.h"
#include "host/panels/PanelScript.h"
#include "platform/ModuleDescriptor.h"

#ifndef ZD_COMPANION_PATH
#define ZD_COMPANION_PATH ""
#endif

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "lwhost: %s\n", message.c_str());
    return kExitFailed;
}

std::string Absolute(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    char folder[4096];
    return getcwd(folder, sizeof folder) ? std::string(folder) + "/" + path : path;
}

// The scene and images, before any module sees the host.
bool LoadInputs(Host& host, const CommandLine& line, std::string& error) {
    std::unique_ptr<LoadedScene> scene =
        line.scene.empty() ? NewUnsavedScene(Absolute(line.options.contentDirectory))
                           : LoadSceneFile(Absolute(line.scene), Absolute(line.options.contentDirectory), error);
    if (!scene || !host.SetScene(std::move(scene), error)) return false;
    for (const std::string& image : line.images)
        if (!host.AddImageFile(image, error)) return false;
    for (const std::optional<std::string>& answer : line.answers)
        host.FileRequests().QueueAnswer(answer ? std::optional<std::string>(Absolute(*answer)) : std::nullopt);
    return true;
}

// The companion first: the plug-in holds its records until the plug-in is shut down.
bool LoadModules(Host& host, const CommandLine& line, std::string& error) {
    if (!line.companion.empty() && host.LoadModule(line.companion, error) == nullptr) return false;
    return host.LoadModule(line.module, error) != nullptr && host.CreateHandlerInstances(error);
}

bool RunGenericServers(Host& host, const CommandLine& line, std::string& error) {
    for (const std::string& name : line.genericServers) {
        int32_t result = kActivateOk;
        if (!host.Activate(kLayoutGenericClass, name, nullptr, result, error)) return false;
        if (result != kActivateOk) {
            error = "the LayoutGeneric server '" + name + "' failed with result " + std::to_string(result);
            return false;
        }
    }
    return true;
}

// What went wrong in a scripted run: each error, and steps the plug-in never waited for.
int ReportScript(const PanelScript& script) {
    for (const std::string& error : script.Errors()) std::fprintf(stderr, "lwhost: script: %s\n", error.c_str());
    if (!script.Finished())
        std::fprintf(stderr, "lwhost: script: the plug-in finished with line %d still to run\n", script.NextLine());
    return script.Errors().empty() && script.Finished() ? 0 : kExitFailed;
}

int Run(const CommandLine& line) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, std::fclose);
    HostOptions options = line.options;
    // The plug-in makes its paths absolute against the content directory.
    options.contentDirectory = Absolute(options.contentDirectory);
    if (!line.logFile.empty()) {
        log.reset(std::fopen(line.logFile.c_str(), "w"));
        if (!log) return Fail("cannot write the log file '" + line.logFile + "'");
        options.logStream = log.get();
    }
    Host host(options);
    if (options.windows == PanelWindows::X11 && host.Panels() == nullptr) return Fail(host.PanelError());
    std::string error;
    std::optional<PanelScript> script;
    if (!line.script.empty()) {
        script = PanelScript::Load(line.script, error);
        if (!script || !host.SetScript(&*script, error)) return Fail(error);
    }
    if (!LoadInputs(host, line, error) || !LoadModules(host, line, error) || !RunGenericServers(host, line, error))
        return Fail(error);
    return script ? ReportScript(*script) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(argc, argv, ZD_COMPANION_PATH, error);
    if (!line) {
        std::fprintf(stderr, "lwhost: %s\n%s", error.c_str(), CommandLine::Usage());
        return kExitUsage;
    }
    if (line->helpAsked) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    return Run(*line);
}
