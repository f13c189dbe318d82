/*
 * Gives the controls their shared behaviour: tagged properties, geometry, draw modes and the
 * plug-in's callbacks. The plug-in calls through a table of static entries, which turn its handle
 * back into a PanelControl and run Draw, Get or Set on it. The outer rectangle and the insets are
 * stored, and the hot area is worked out from them on each request. Draw notes the last look in
 * look_, so that Repaint can restore it when the panel redraws. Derived classes change the drawing
 * and the mouse handling by overriding the hooks.
 */
#include "host/panels/PanelControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelFont.h"
#include "host/panels/PanelPalette.h"

namespace {

// Positions and sizes are kept within a range where their sums cannot overflow.
constexpr int32_t kCoordinateLimit = 1 << 20;

int32_t Coordinate(int32_t value) { return std::clamp(value, -kCoordinateLimit, kCoordinateLimit); }
// Negative sizes become 0.
int32_t Extent(int32_t value) { return std::clamp(value, 0, kCoordinateLimit); }

// The geometry tags take integers; a floating-point value is truncated.
bool ReadInteger(const NativeValue& value, int32_t& out) {
    if (value.type == NativeValueType::Integer) {
        out = value.integer;
        return true;
    }
    // Text, NaN and infinity are refused, and the caller then leaves the property as it was.
    if (value.type != NativeValueType::Float || !std::isfinite(value.number)) return false;
    // Converting a double outside the int32_t range is undefined, so it is clamped first: 1e12
    // becomes 2147483647, while -3.9 is cut to -3.
    double limit = std::numeric_limits<int32_t>::max();
    out = static_cast<int32_t>(std::clamp(value.number, -limit, limit));
    return true;
}

void WriteText(NativeValue& value, const std::string& text) {
    if (value.text == nullptr || value.textSize <= 0) return;
    // textSize includes the terminator: "12345" into a size of 4 leaves "123", and a size of 1
    // leaves an empty string.
    size_t count = std::min(text.size(), static_cast<size_t>(value.textSize) - 1);
    std::memcpy(value.text, text.data(), count);
    value.text[count] = '\0';
}

// The caller sets value.type before asking, and that picks the form of the answer.
void WriteInteger(NativeValue& value, int32_t number) {
    switch (value.type) {
        case NativeValueType::Integer: value.integer = number; break;
        case NativeValueType::Float: value.number = number; break;
        case NativeValueType::Text: WriteText(value, std::to_string(number)); break;
    }
}

// A text set reads at most textSize bytes and stops at a terminator; the text is copied.
std::string ReadText(const NativeValue& value) {
    if (value.text == nullptr || value.textSize <= 0) return {};
    return std::string(value.text, strnlen(value.text, static_cast<size_t>(value.textSize)));
}

}  // namespace

// Filled by position, so the order must match the fields of NativeControlFunctions.
const NativeControlFunctions PanelControl::kFunctions = {DrawEntry, GetEntry, SetEntry};

PanelControl::PanelControl(NativePanel& panel, std::string label, ControlInsets insets)
    : NativeControl{&kFunctions}, panel_(panel), label_(std::move(label)), insets_(insets) {}

PanelControl::~PanelControl() = default;

void PanelControl::DrawEntry(NativeControl* control, ControlDrawMode mode) {
    if (control == nullptr) return;
    PanelControl* self = From(control);
    // Drawing may run a plug-in callback that destroys the panel and this control with it. The
    // scope puts off the freeing until Draw has returned.
    PanelCallScope scope(self->panel_);
    self->Draw(mode);
}

void PanelControl::GetEntry(NativeControl* control, ControlTag tag, NativeValue* value) {
    if (control && value) From(control)->Get(tag, *value);
}

void PanelControl::SetEntry(NativeControl* control, ControlTag tag, const NativeValue* value) {
    if (control && value) From(control)->Set(tag, *value);
}

PanelRect PanelControl::Hot() const {
    // Insets larger than the control give an empty hot area: a width of 20 with side insets of 15
    // and 10 yields 0, not -5.
    int32_t width = std::max(width_ - insets_.left - insets_.right, 0);
    int32_t height = std::max(height_ - insets_.top - insets_.bottom, 0);
    return {x_ + insets_.left, y_ + insets_.top, width, height};
}

// The reverse of Hot(): the insets are added around the wanted drawing area to get the outer size.
void PanelControl::SetHotSize(int32_t width, int32_t height) {
    width_ = Extent(width) + insets_.left + insets_.right;
    height_ = Extent(height) + insets_.top + insets_.bottom;
}

void PanelControl::Draw(ControlDrawMode mode) {
    PanelImage* canvas = panel_.Canvas();
    // On a closed panel nothing happens at all, so look_ does not change either.
    if (canvas == nullptr) return;
    panel_.MarkDrawn();
    switch (mode) {
        case ControlDrawMode::Erase:
            look_ = Look::Erased;
            canvas->Fill(Bounds(), PaletteColour(kPaletteBackground));
            return;
        case ControlDrawMode::Normal:
            // Set before the callback runs, so a draw in another mode from inside it has the last
            // word.
            look_ = Look::Shown;
            DrawNative(*canvas);
            RunDrawCallback(mode);
            return;
        case ControlDrawMode::Ghosted:
            // The ghost pattern goes over the pixels already there; the control itself is not
            // drawn again.
            look_ = Look::Ghosted;
            DrawGhost(*canvas);
            return;
        // Just the plug-in's part is redrawn and look_ stays, so an erased control remains erased
        // at the next Repaint.
        case ControlDrawMode::Refresh:
            RunDrawCallback(mode);
            return;
    }
}

void PanelControl::Repaint() {
    if (look_ == Look::Erased) return;
    // Read before the normal draw, which sets look_ to Shown. The ghost needs that fresh picture
    // beneath it.
    bool ghosted = look_ == Look::Ghosted;
    Draw(ControlDrawMode::Normal);
    if (ghosted) Draw(ControlDrawMode::Ghosted);
}

// Every other pixel of the hot area in the face colour: the host's disabled look.
void PanelControl::DrawGhost(PanelImage& canvas) const {
    // Clipped to the canvas, since a control may lie partly outside the panel.
    PanelRect hot = Hot().Intersect(canvas.Area());
    uint32_t face = PaletteColour(kPaletteBackground);
    // The start of each row shifts so that x + y is even for every pixel filled: with hot.x = 5,
    // row 2 starts at 6 and row 3 at 5. The pattern is tied to the canvas, so ghosting twice hits
    // the same pixels.
    for (int32_t y = hot.y; y < hot.y + hot.height; ++y)
        for (int32_t x = hot.x + (hot.x + y) % 2; x < hot.x + hot.width; x += 2) canvas.Put(x, y, face);
}

// A hook for controls that must prepare before the plug-in draws; the OpenGL control binds its
// buffer here.
void PanelControl::RunDrawCallback(ControlDrawMode mode) { CallDrawCallback(mode); }

int32_t PanelControl::CallDrawCallback(ControlDrawMode mode) {
    // Without a callback the answer is 0.
    return drawCallback_ ? drawCallback_(this, userData_, mode) : 0;
}

int32_t PanelControl::CallEventCallback() { return eventCallback_ ? eventCallback_(this, userData_) : 0; }

// By default a control leaves the press to the panel, which calls the plug-in's button callback
// and then OnPanelPress.
bool PanelControl::TakesPress(const PanelEvent&) { return false; }
void PanelControl::OnCapturedMove(const PanelEvent&) {}
void PanelControl::OnCapturedRelease(const PanelEvent&) {}
void PanelControl::OnPanelPress(const PanelEvent&) {}

void PanelControl::Get(ControlTag tag, NativeValue& value) const {
    PanelRect hot = Hot();
    switch (tag) {
        case ControlTag::X: WriteInteger(value, x_); return;
        case ControlTag::Y: WriteInteger(value, y_); return;
        case ControlTag::Width: WriteInteger(value, width_); return;
        case ControlTag::Height: WriteInteger(value, height_); return;
        case ControlTag::Value: GetValue(value); return;
        case ControlTag::HotX: WriteInteger(value, hot.x); return;
        case ControlTag::HotY: WriteInteger(value, hot.y); return;
        case ControlTag::HotWidth: WriteInteger(value, hot.width); return;
        case ControlTag::HotHeight: WriteInteger(value, hot.height); return;
        case ControlTag::LabelWidth: WriteInteger(value, panel_.Font().TextWidth(label_.c_str())); return;
        case ControlTag::MouseX: WriteInteger(value, panel_.LastMouseX()); return;
        case ControlTag::MouseY: WriteInteger(value, panel_.LastMouseY()); return;
        // Pointers go straight into their own fields, whatever value.type says.
        case ControlTag::DrawCallback: value.drawCallback = drawCallback_; return;
        case ControlTag::EventCallback: value.eventCallback = eventCallback_; return;
        case ControlTag::UserData: value.userData = userData_; return;
    }
}

void PanelControl::Set(ControlTag tag, const NativeValue& value) {
    switch (tag) {
        case ControlTag::DrawCallback: drawCallback_ = value.drawCallback; return;
        case ControlTag::EventCallback: eventCallback_ = value.eventCallback; return;
        case ControlTag::UserData: userData_ = value.userData; return;
        case ControlTag::Value: SetValue(value); return;
        // The remaining tags are numbers, so they share one conversion below.
        default: break;
    }
    int32_t number = 0;
    if (!ReadInteger(value, number)) return;
    switch (tag) {
        case ControlTag::X: x_ = Coordinate(number); return;
        case ControlTag::Y: y_ = Coordinate(number); return;
        // The insets stay as they are, so the hot area grows or shrinks with the control.
        case ControlTag::Width: width_ = Extent(number); return;
        case ControlTag::Height: height_ = Extent(number); return;
        case ControlTag::HotX:
        case ControlTag::HotY:
        case ControlTag::HotWidth:
        case ControlTag::HotHeight: SetHotEdge(tag, number); return;
        default: return;  // the mouse position and the label width are read only
    }
}

// Moving the hot area keeps its size; resizing it keeps its top-left corner. Either way the
// insets change, so the hot area follows the control when it moves or grows afterwards.
void PanelControl::SetHotEdge(ControlTag tag, int32_t value) {
    // Starts from the present hot area, so the three edges not named keep their values.
    PanelRect hot = Hot();
    switch (tag) {
        case ControlTag::HotX: hot.x = Coordinate(value); break;
        case ControlTag::HotY: hot.y = Coordinate(value); break;
        case ControlTag::HotWidth: hot.width = Extent(value); break;
        case ControlTag::HotHeight: hot.height = Extent(value); break;
        default: return;
    }
    // Insets may turn negative. With x_ = 10, width_ = 100 and 5 on each side, moving HotX from 15
    // to 25 gives left 15 and right 100 - 15 - 90 = -5, and the width stays 90.
    insets_.left = hot.x - x_;
    insets_.top = hot.y - y_;
    // Uses the new left inset, so it must come after it.
    insets_.right = width_ - insets_.left - hot.width;
    insets_.bottom = height_ - insets_.top - hot.height;
}

// The three forms are separate stores with no conversion: an integer set earlier does not show up
// when a float is asked for.
void PanelControl::GetValue(NativeValue& value) const {
    switch (value.type) {
        case NativeValueType::Integer: value.integer = integer_; return;
        case NativeValueType::Float: value.number = number_; return;
        case NativeValueType::Text: WriteText(value, text_); return;
    }
}

void PanelControl::SetValue(const NativeValue& value) {
    switch (value.type) {
        case NativeValueType::Integer: integer_ = value.integer; return;
        case NativeValueType::Float: number_ = value.number; return;
        // Replaces the whole text; a null or empty buffer clears it.
        case NativeValueType::Text: text_ = ReadText(value); return;
    }
}
