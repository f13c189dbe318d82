#pragma once

#include <cstdint>

// The host panel service's native controls: created inside a panel by type name
// (PanelServices::addControl), then driven through the control's own function table.

// Native type names.
inline constexpr const char* kTextControlType = "TextControl";
inline constexpr const char* kButtonControlType = "ButtonControl";
inline constexpr const char* kOpenGLControlType = "OpenGLControl";
inline constexpr const char* kAreaControlType = "AreaControl";

// What the creation descriptor describes.
enum class ControlKind : int32_t {
    Button = 2,
    TextLines = 12,   // static text: `lines`, a null-terminated list of texts
    DrawingArea = 15, // OpenGL or plain drawing area of `width` x `height` pixels
};

struct NativeControlDescriptor {
    ControlKind kind;
    int32_t width;              // DrawingArea
    int32_t height;             // DrawingArea
    const char* const* lines;   // TextLines; the host copies what it keeps
};

enum class ControlTag : int32_t {
    X = 0,  // position and size of the native control, panel coordinates
    Y = 1,
    Width = 2,
    Height = 3,
    Value = 4,  // the control's value: text, integer or floating point
    HotX = 5,   // the control's active area inside its rectangle
    HotY = 6,
    HotWidth = 7,
    HotHeight = 8,
    LabelWidth = 9,
    MouseX = 10,  // mouse position at the last event, panel coordinates
    MouseY = 11,
    DrawCallback = 13,
    EventCallback = 14,
    UserData = 16,
};

enum class ControlDrawMode : int32_t {
    Erase = 0,    // clear the control's area
    Normal = 1,   // draw the native part, then call the draw callback
    Ghosted = 2,  // draw over it as disabled
    Refresh = 3,  // call the draw callback only
};

enum class NativeValueType : int32_t {
    Text = 1,
    Integer = 2,
    Float = 3,
};

// The one value record of get and set. For the callback and user-data tags the matching
// field is used and `type` is ignored; for every other tag `type` says which field holds
// the value. A text get copies at most textSize - 1 bytes into `text` (a buffer of textSize
// bytes) and terminates it; a text set reads `text`, whose length is textSize.
struct NativeControl;
using ControlDrawCallback = int32_t (*)(NativeControl* control, void* userData, ControlDrawMode mode);
using ControlEventCallback = int32_t (*)(NativeControl* control, void* userData);

struct NativeValue {
    NativeValueType type;
    int32_t integer;
    char* text;
    int32_t textSize;
    double number;
    void* userData;
    ControlDrawCallback drawCallback;
    ControlEventCallback eventCallback;
};

struct NativeControlFunctions {
    // 1: draws the control in a mode.
    void (*draw)(NativeControl* control, ControlDrawMode mode);
    // 2: reads a tag into the value record.
    void (*get)(NativeControl* control, ControlTag tag, NativeValue* value);
    // 3: writes a tag from the value record.
    void (*set)(NativeControl* control, ControlTag tag, const NativeValue* value);
};

// A native control as the plug-in sees it: its function table. The panel service's own
// state lies beyond; the control belongs to its panel and dies with it.
struct NativeControl {
    const NativeControlFunctions* functions;
};
