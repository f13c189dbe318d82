/*
 * Builds the path of a help page and passes it to the host's opener. ShowHelp joins the results of
 * HelpFolder and HelpPagePath, and checks the length before it asks the host for anything.
 */
#include "shell/Help.h"

#include "platform/InfoMessages.h"
#include "platform/SystemCalls.h"
#include "shell/ModuleVersion.h"
#include "ui/ToolkitServices.h"

namespace {

// The first interface version whose hosts have "Directory Info".
constexpr int32_t kDirectoryInfoVersion = 3;
constexpr const char* kFallbackFolder = "/NewTek";
constexpr const char* kHelpSubfolder = "OnlineDocs/Zandrl2/";

void ReportHelpError(const std::string& text) {
    if (const InfoMessages* messages = ToolkitServices::Messages()) messages->error(text.c_str(), nullptr);
}

}  // namespace

std::string HelpFolder() {
    // The version is tested first, so an older host is never asked for its content folder.
    const char* content = HighestInterfaceVersion() >= kDirectoryInfoVersion ? ToolkitServices::ContentFolder() : nullptr;
    return content ? content : kFallbackFolder;
}

std::string HelpPagePath(const std::string& folder, const char* page) {
    std::string path = folder;
    // back() is undefined on an empty string, hence the test before it. "/NewTek" with a null page
    // gives "/NewTek/OnlineDocs/Zandrl2/help.html".
    if (path.empty() || path.back() != '/') path += '/';
    return path + kHelpSubfolder + (page ? page : kDefaultHelpPage);
}

void ShowHelp(const char* page) {
    const std::string path = HelpPagePath(HelpFolder(), page);
    if (path.size() > kMaxHelpPathLength) {
        ReportHelpError("Unable to locate help file: its path is longer than " + std::to_string(kMaxHelpPathLength) +
                        " characters.");
        return;
    }
    const SystemCalls* system = ToolkitServices::System();
    const int32_t result = system ? system->shellOpen(path.c_str()) : 0;
    if (result <= kShellOpenFailed) ReportHelpError("Unable to locate help file: '" + path + "'.");
}
