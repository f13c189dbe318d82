/*
 * Writes a particle group's effect object through the writer its type selects, and tells the user
 * how it went. CreateEffectObject turns away an empty name, makes the path absolute, calls
 * WriteByType and then shows the collected messages in one report. The status text is set before
 * and after the write, and the result code goes back to the caller.
 */
#include "project/EffectObject.h"

#include <span>

#include "document/StatusInfo.h"
#include "engine/ParticleBuffer.h"
#include "formats/PointObjectWriter.h"
#include "formats/PolygonObjectWriter.h"
#include "formats/ProjectPaths.h"
#include "formats/SubObjectWriter.h"
#include "ui/MessageBoxPanel.h"
#include "ui/ReportDialog.h"
#include "ui/ToolkitServices.h"
#include "view3d/ParticleDrawer.h"

namespace {

constexpr const char* kShaderName = "Zandrel";

void SetStatus(const char* text) {
    // There may be no current status; the text is then dropped.
    if (StatusInfo* status = CurrentStatus()) status->SetText(text);
}

int WriteByType(const ParticleBuffer& group, const char* path, const char* surface, ObjectMessages& messages) {
    const uint32_t count = group.Count();
    switch (static_cast<ParticleType>(group.effectObjectType)) {
        case ParticleType::Points:
            return WritePointObject(count, path, surface, kShaderName, messages);
        case ParticleType::Segments:
            return WriteSegmentObject(count, path, surface, kShaderName, messages);
        case ParticleType::Polygons:
            // Calling front() on an empty list is undefined, so a group without source files fails
            // before the writer is reached.
            if (group.sourceFiles.empty()) return kObjectWriteFailed;
            return WritePolygonObject(count, path, surface, kShaderName, group.sourceFiles.front().Text(), messages);
        case ParticleType::SubObjects:
            if (group.sourceFiles.empty()) return kObjectWriteFailed;
            return WriteSubObjects(count, path, surface, kShaderName, group.sourceFiles, messages);
        default:
            // A type outside the four cases fails without a message of its own; the caller adds
            // the failure line.
            return kObjectWriteFailed;
    }
}

}  // namespace

int CreateEffectObject(const ParticleBuffer& group, const String& surfaceName) {
    if (group.name.IsEmpty()) {
        ShowMessageBox("Effect File Error", "Unable to create effect file. No effect file name was given.",
                       MessageBoxKind::Message);
        return kObjectWriteFailed;
    }
    SetStatus("Creating Effect Object");
    String path = group.name;
    // A base that cannot be made absolute is written where it names.
    (void)MakeAbsolutePath(path, ToolkitServices::ContentFolder());
    ObjectMessages messages;
    const int result = WriteByType(group, path.Text(), surfaceName.Text(), messages);
    // The outcome goes last, after whatever the writer reported.
    if (result == kObjectWriteOk) messages.emplace_back("Operation successful.");
    else messages.push_back(std::string("Unable to create LWO file '") + path.Text() + ".'");
    SetStatus("Creating Effect Object...done");
    // The messages are moved away here, so nothing may read them afterwards.
    ShowReport(std::move(messages));
    return result;
}
