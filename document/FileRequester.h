#pragma once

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
