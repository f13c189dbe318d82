#pragma once

#include <cstdint>

#include "foundation/String.h"

class Control;

enum class FileRequestOutcome {
    Chosen,     // `chosen` holds the file
    Cancelled,  // the user cancelled: nothing changed
    NoService,  // the host has no file requester: nothing changed
};

// Asks the user for a file through the host's "File Request" service, titled "Select" and
// starting from the pattern ("*.env"; null for every file). The requester swallows the
// release of the press that opened it, so the button state of the requesting control's
// panel is reset afterwards. A chosen file is made absolute against the host's content
// folder; when that cannot be done the path is kept as the requester gave it.
[[nodiscard]] FileRequestOutcome RequestFile(Control& requester, const char* pattern, String& chosen);

// What a requester reads: its title, the folder it starts in, the room of its name and
// result buffers (at most 260 bytes, the terminator included) and the path the result buffer
// offers at first (cut to fit; null for none).
struct FileRequestForm {
    const char* title = "Select";
    const char* folder = "";
    int32_t length = 260;
    const char* offered = nullptr;
};
// RequestFile in that form. `name` goes in as the requester's name (the pattern) and holds
// what the requester left there afterwards, for editors that start the next request from it.
[[nodiscard]] FileRequestOutcome RequestFile(Control& requester, const FileRequestForm& form, String& name,
                                             String& chosen);
