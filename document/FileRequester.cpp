#include "document/FileRequester.h"

#include <array>
#include <cassert>
#include <cstring>

#include "formats/ProjectPaths.h"
#include "platform/DirectoryInfo.h"
#include "platform/FileRequest.h"
#include "ui/Control.h"
#include "ui/ToolkitServices.h"

namespace {

constexpr int32_t kBufferLength = 260;
using PathBuffer = std::array<char, kBufferLength>;

// The host writes up to `length` bytes into a buffer, so a text offered in one is cut to
// length - 1 bytes and terminated there.
void CopyInto(PathBuffer& buffer, const char* text, size_t length = kBufferLength) {
    std::strncpy(buffer.data(), text ? text : "", length - 1);
    buffer[length - 1] = '\0';
}

// The press that opened the requester was released in the requester's own window.
void ForgetHeldButtons(const Control& requester) {
    const PanelServices* panels = ToolkitServices::Panels();
    if (panels == nullptr || requester.PanelId() == nullptr) return;
    const int32_t none = 0;
    panels->set(requester.PanelId(), PanelTag::ButtonState, &none);
}

const char* ContentFolder() {
    const DirectoryInfo* directories = LookupService<DirectoryInfo>(ToolkitServices::Lookup());
    return directories ? directories->directory(kContentDirectory) : nullptr;
}

}  // namespace

FileRequestOutcome RequestFile(Control& requester, const char* pattern, String& chosen) {
    String name(pattern ? pattern : "");
    return RequestFile(requester, FileRequestForm{}, name, chosen);
}

FileRequestOutcome RequestFile(Control& requester, const FileRequestForm& form, String& name, String& chosen) {
    const FileRequest* service = LookupService<FileRequest>(ToolkitServices::Lookup());
    if (service == nullptr) return FileRequestOutcome::NoService;
    assert(form.length > 0 && form.length <= kBufferLength);
    PathBuffer result{};
    PathBuffer nameBuffer{};
    PathBuffer folder{};
    CopyInto(nameBuffer, name.Text());
    CopyInto(folder, form.folder);
    CopyInto(result, form.offered, static_cast<size_t>(form.length));
    const int32_t answered = service->request(form.title, nameBuffer.data(), folder.data(), result.data(), form.length);
    ForgetHeldButtons(requester);
    if (answered == 0) return FileRequestOutcome::Cancelled;
    name = nameBuffer.data();
    String path(result.data());
    // A path that cannot be made absolute stays as the user chose it.
    MakeAbsolutePath(path, ContentFolder());
    chosen = path;
    return FileRequestOutcome::Chosen;
}
