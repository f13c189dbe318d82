#pragma once

#include <cstdint>

// One input event of a panel, as the window system or a script hands it over; the panel
// turns it into its callbacks when it is handled.
enum class PanelEventKind {
    Press,       // a mouse button went down at (x, y)
    Move,        // the mouse moved to (x, y)
    Release,     // a mouse button went up at (x, y)
    Key,         // a key went down
    KeyUp,       // a key went up
    Activate,    // the panel became the active one
    HostOk,      // the host's own confirming button
    HostCancel,  // the host's own cancelling button, or the window was closed
};

struct PanelEvent {
    PanelEventKind kind = PanelEventKind::Move;
    int32_t x = 0;  // panel coordinates
    int32_t y = 0;
    int32_t buttons = 0;     // kMousePrimary and kMouseSecondary: the buttons pressed or released
    int32_t key = 0;         // key code (PanelInput.h)
    int32_t qualifiers = 0;  // kQualifier bits held at the time of the event
};
