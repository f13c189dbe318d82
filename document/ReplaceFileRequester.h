#pragma once

#include "ui/Panel.h"

// The question asked before an envelope file is written over: a small modal panel with the
// title and two lines of text; the host's confirming button answers yes.
class ReplaceFileRequester : public Panel {
public:
    ReplaceFileRequester(const char* title, const char* line1, const char* line2);

    // Runs the panel; true when the user confirmed.
    bool Ask();
};
