#pragma once

#include <cstdint>

#include "platform/NativeControl.h"

// "LWPanelServices": the host's panel service. A panel is one host window in which the
// plug-in draws with the drawing functions and receives its events through callbacks;
// the plug-in runs its own modal loop, so `open` never blocks.

struct NativePanel;   // a host panel; the service defines it
struct NativeWindow;  // the window a panel lives in: the owner of its timers

enum class PanelTag : int32_t {
    X = 0,  // int32_t: position and size of the panel's window
    Y = 1,
    Width = 2,
    Height = 3,
    DrawCallback = 7,      // PanelDrawCallback
    ActivateCallback = 8,  // PanelCallback
    OpenCallback = 9,      // PanelCallback
    CloseCallback = 10,    // PanelCallback
    Title = 11,            // const char*, copied by the host
    UserData = 12,         // void*, handed to every callback
    KeyCallback = 13,      // PanelKeyCallback: key down
    MouseButtonCallback = 15,  // PanelMouseCallback
    MouseMoveCallback = 16,    // PanelMouseCallback
    Version = 18,          // int32_t, read only: the panel service's version
    Result = 19,           // int32_t, read only: 1 when the user confirmed the panel, else 0
    Window = 20,           // NativeWindow*, read only
    KeyUpCallback = 21,    // PanelKeyCallback
    Qualifiers = 22,       // int32_t, read only: kQualifier bits held now (PanelInput.h)
    ButtonState = 23,      // int32_t: mouse buttons the panel believes held; 0 forgets a
                           // press whose release went to another window (a file requester)
};

// Open flags: bit values, combined.
inline constexpr uint32_t kPanelOpenCancelButton = 0x02;
inline constexpr uint32_t kPanelOpenOkButton = 0x04;
inline constexpr uint32_t kPanelOpenNoBlock = 0x08;
inline constexpr uint32_t kPanelOpenFramed = 0x10;
inline constexpr uint32_t kPanelOpenWithCancel =
    kPanelOpenCancelButton | kPanelOpenOkButton | kPanelOpenNoBlock | kPanelOpenFramed;  // 30
inline constexpr uint32_t kPanelOpenOkOnly = kPanelOpenOkButton | kPanelOpenNoBlock | kPanelOpenFramed;  // 28

// Handle flags.
inline constexpr uint32_t kPanelHandleNoWait = 0x02;  // process pending events, never wait

enum class PanelDrawMode : int32_t {
    Controls = 1,  // draw the host's own parts (frame, native controls)
    Full = 3,      // redraw everything, calling the panel's draw callback
};

// Every callback receives the panel and the UserData set on it.
using PanelCallback = void (*)(NativePanel* panel, void* userData);
using PanelDrawCallback = void (*)(NativePanel* panel, void* userData, PanelDrawMode mode);
using PanelKeyCallback = void (*)(NativePanel* panel, void* userData, int32_t key);
using PanelMouseCallback = void (*)(NativePanel* panel, void* userData, int32_t flags, int32_t x, int32_t y);

// The screen, in pixels.
struct DisplayMetrics {
    int32_t screenWidth;   // 1
    int32_t screenHeight;  // 2
    int32_t textHeight;    // 7: the height of a line of the panel font
};

// Drawing into a panel, in panel coordinates (0, 0 at the top-left of the drawing area).
// Palette colours are the host's codes; RGB colours are separate 0..255 components.
struct PanelDrawFunctions {
    // 2: one pixel.
    void (*rgbPixel)(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y);
    // 3: a line in a palette colour, both end points included.
    void (*line)(NativePanel* panel, int32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // 4: a filled box in a palette colour.
    void (*box)(NativePanel* panel, int32_t colour, int32_t x, int32_t y, int32_t width, int32_t height);
    // 5: a filled box in an RGB colour.
    void (*rgbBox)(NativePanel* panel, int32_t red, int32_t green, int32_t blue, int32_t x, int32_t y,
                   int32_t width, int32_t height);
    // 6: a bevelled border: indent 0 raised, 1 pressed, negative a flat frame.
    void (*border)(NativePanel* panel, int32_t indent, int32_t x, int32_t y, int32_t width, int32_t height);
    // 7: the width of a text in the panel font, in pixels.
    int32_t (*textWidth)(NativePanel* panel, const char* text);
    // 8: a text in a palette colour, (x, y) its top-left corner.
    void (*text)(NativePanel* panel, const char* text, int32_t colour, int32_t x, int32_t y);
    // 9: the display metrics; valid while the service lives.
    const DisplayMetrics* (*displayMetrics)();
};

struct PanelServices {
    static constexpr const char* kName = "LWPanelServices";

    // 1: a new hidden panel with a title; `services` is this table. Null on failure.
    NativePanel* (*create)(const char* title, const PanelServices* services);
    // 2: destroys the panel and its native controls.
    void (*destroy)(NativePanel* panel);
    // 3: shows the panel with open flags; non-zero when it is shown.
    int32_t (*open)(NativePanel* panel, uint32_t flags);
    // 4: processes the panel's pending host events, calling its callbacks.
    void (*handle)(NativePanel* panel, uint32_t flags);
    // 5: draws the panel in a mode.
    void (*draw)(NativePanel* panel, PanelDrawMode mode);
    // 6: closes (hides) the panel; its close callback runs.
    void (*close)(NativePanel* panel);
    // 7: reads a tag into `destination`, which points at an object of the tag's type.
    void (*get)(NativePanel* panel, PanelTag tag, void* destination);
    // 8: writes a tag from `value`, which points at an object of the tag's type.
    void (*set)(NativePanel* panel, PanelTag tag, const void* value);
    // 9: a new native control of a type name, or null when the host cannot make it. The
    // label is copied.
    NativeControl* (*addControl)(NativePanel* panel, const char* typeName, const NativeControlDescriptor* descriptor,
                                 const char* label);
    // 11: the drawing functions.
    const PanelDrawFunctions* drawing;
};
