#pragma once

#include <cstdint>

#include "platform/GlobalLookup.h"
#include "ui/Rect.h"

class ProjectDocument;

// Runs the main window over the document until the animator closes it. The first run since
// the module was loaded starts a new project; later runs keep the project in memory. When the
// window closes with its geometry changed (the "Project" sheet edits it), it opens again at
// once in the new layout.
void RunMainWindowLoop(ProjectDocument& document, GlobalLookup lookup);
// The module is being unloaded: the next run is a first run again.
void ForgetMainWindowRuns();

// The window rectangle moved and sized onto a screen of that size: right and bottom within
// the screen, and at least 640 by 480 pixels where the screen has room, left and top moved
// in to keep it so and never off the screen's top-left.
Rect ClampToScreen(Rect window, int32_t screenWidth, int32_t screenHeight);
