/*
 * Wraps native controls of a host panel as toolkit controls and carries painting, events, geometry
 * and values between the two. A toolkit paint for a shown control only asks the host to draw; the
 * host's draw callback then sends the paint again with insideHostDraw set, and that second paint
 * gets the normal handling. Events run from the host's callback through Handle to OnHostEvent, and
 * then to the parent. Access goes through Native(), which is null once the panel is gone, so the
 * tag calls then have no effect. Kinds that make a native control set their descriptor before
 * calling Create.
 */
#include "ui/HostControl.h"

#include <GL/gl.h>

#include <cstring>
#include <map>

#include "ui/ToolkitServices.h"

namespace {

// Every edge of a native control lies this far outside the toolkit's rectangle.
constexpr int32_t kNativeMargin = 6;
constexpr const char* kPlaceholderText = "--------------------";
// A host may refuse an OpenGL control once; the second entry is tried then.
constexpr const char* kOpenGLTypeNames[2] = {kOpenGLControlType, kOpenGLControlType};

// Set while a native control's draw callback runs: the paint it sends is the real one.
bool insideHostDraw = false;

// Maps each panel to the data its native controls may still read. The map is built on first use,
// and an entry lasts until ReleaseRetainedTexts erases it.
std::map<NativePanel*, std::vector<std::shared_ptr<const void>>>& RetainedTexts() {
    static std::map<NativePanel*, std::vector<std::shared_ptr<const void>>> retained;
    return retained;
}

HostControl* ControlOf(void* userData) { return static_cast<HostControl*>(userData); }

}  // namespace

HostControl::HostControl(Control* parent, const char* typeName) : Control(parent), typeName_(typeName) {
    SetNoErase(true);
}

HostControl::~HostControl() { DisconnectNative(); }

// The host keeps the native control until the panel goes: it must neither call back into
// this freed wrapper nor show it again.
void HostControl::DisconnectNative() {
    // With the panel already gone this is null, and the native control is not touched at all.
    NativeControl* native = Native();
    if (native == nullptr) return;
    NativeValue none{};
    // The user data and callbacks are cleared before the erase below, so a callback that the erase
    // sets off cannot reach the wrapper.
    native->functions->set(native, ControlTag::UserData, &none);
    native->functions->set(native, ControlTag::DrawCallback, &none);
    native->functions->set(native, ControlTag::EventCallback, &none);
    native->functions->draw(native, ControlDrawMode::Erase);
    SetIntegerTag(ControlTag::X, -7);
    SetIntegerTag(ControlTag::Y, -7);
    SetIntegerTag(ControlTag::Width, 0);
    SetIntegerTag(ControlTag::Height, 0);
    // Cleared last, because SetIntegerTag finds the native control through Native().
    native_ = nullptr;
}

// Runs in the constructors of the derived classes, after SetDescriptor. The virtual AdjustRect
// reached through GetRect is therefore the one of the class being constructed, which gives an
// OpenGL area its own margins.
NativeControl* HostControl::Create(const char* label) {
    const PanelServices* panels = ToolkitServices::Panels();
    if (panels == nullptr || PanelId() == nullptr) return nullptr;
    NativeControl* native = panels->addControl(PanelId(), typeName_, &descriptor_, label);
    if (native == nullptr) return nullptr;
    // Must be set before GetRect, which otherwise falls back to the rectangle of Control instead
    // of reading the native one.
    native_ = native;
    GetRect();
    NativeValue record{};
    record.userData = this;
    record.drawCallback = OnNativeDraw;
    record.eventCallback = OnNativeEvent;
    // One record serves all three calls: the tag selects which of its fields is meant.
    native->functions->set(native, ControlTag::UserData, &record);
    native->functions->set(native, ControlTag::DrawCallback, &record);
    native->functions->set(native, ControlTag::EventCallback, &record);
    return native;
}

// Messages -------------------------------------------------------------------------------

int32_t HostControl::Dispatch(const Message& message) {
    if (message.id != MsgPaint) return Control::Dispatch(message);
    if (IsShown()) {
        // This is the paint sent by OnNativeDraw. Asking the host to draw again here would loop
        // between the toolkit and the host.
        if (insideHostDraw) return Control::Dispatch(message);
        RequestRedraw();
        return 0;
    }
    if (Erase() != EraseState::Painted) {
        // The state is set before the erase, so a hidden control is erased once and further paints
        // find nothing to do until the state changes.
        SetEraseState(EraseState::Painted);
        NativeDraw(ControlDrawMode::Erase);
    }
    return 0;
}

int32_t HostControl::Handle(const Message& message) {
    int32_t count = Control::Handle(message);
    if (message.id == MsgHostEvent) {
        OnHostEvent();
        count += 1;
    } else if (message.id == MsgAncestorHidden) {
        // A nonzero param means that an ancestor was hidden, zero that it is shown again.
        // DrawNative does not ask whether the control is dirty, so the native part returns even
        // without a pending repaint.
        DrawNative(message.param ? NativePart::Erase : NativePart::Draw);
        count += 1;
    }
    return count;
}

void HostControl::RequestRedraw() {
    if (!IsDirty() || !IsShown()) return;
    NativeDraw(ControlDrawMode::Normal);
    // Ghosting is a second pass over the normal drawing, so the order of the two calls matters.
    if (!IsEnabled()) NativeDraw(ControlDrawMode::Ghosted);
}

void HostControl::DrawNative(NativePart part) {
    // Erasing comes before the IsShown test, since it has to work on a control that no longer
    // counts as shown.
    if (part == NativePart::Erase) {
        NativeDraw(ControlDrawMode::Erase);
        return;
    }
    if (!IsShown()) return;
    NativeDraw(ControlDrawMode::Normal);
    if (!IsEnabled()) NativeDraw(ControlDrawMode::Ghosted);
}

void HostControl::NativeDraw(ControlDrawMode mode) {
    if (NativeControl* native = Native()) native->functions->draw(native, mode);
}

// The parent hears of both callbacks at once, from the control itself, not the owner.
int32_t HostControl::OnNativeDraw(NativeControl*, void* userData, ControlDrawMode) {
    HostControl* control = ControlOf(userData);
    if (control == nullptr) return 0;
    Control* parent = control->ParentControl();
    // The old value is restored at the end instead of false, so that a draw callback nested in
    // another leaves the outer one still marked as drawing.
    const bool outer = insideHostDraw;
    insideHostDraw = true;
    // Invalidates first, because the host may draw at a time when the toolkit does not consider
    // the control dirty.
    control->Invalidate();
    Send(control, {MsgPaint});
    const int32_t count = Send(parent, Notification(control, MsgPaint));
    insideHostDraw = outer;
    return count;
}

int32_t HostControl::OnNativeEvent(NativeControl*, void* userData) {
    HostControl* control = ControlOf(userData);
    // Events on a hidden or disabled control are dropped: neither the control nor its parent hears
    // of them.
    if (control == nullptr || !control->IsShown() || !control->IsEnabled()) return 0;
    Control* parent = control->ParentControl();
    Send(control, {MsgHostEvent});
    return Send(parent, Notification(control, MsgHostEvent));
}

// Geometry --------------------------------------------------------------------------------

Rect HostControl::GetRect() {
    if (Native() == nullptr) return Control::GetRect();
    const int32_t x = IntegerTag(ControlTag::X);
    const int32_t y = IntegerTag(ControlTag::Y);
    // Right and bottom are inclusive, hence the - 1. A native control at x 20 with width 100 spans
    // 20 to 119, and the margin of 6 narrows that to 26 to 113.
    Rect rect{x, x + IntegerTag(ControlTag::Width) - 1, y, y + IntegerTag(ControlTag::Height) - 1};
    // The tags are in panel coordinates, so the margin is taken off first and the result is
    // converted to the parent's coordinates. SetRect runs the same steps in reverse.
    AdjustRect(rect, RectDirection::Inwards);
    if (Control* parent = ParentControl()) rect = parent->PanelToLocal(rect);
    StoreRect(rect);
    return rect;
}

void HostControl::SetRect(const Rect& rect) {
    if (Native()) {
        Rect native = ParentControl() ? ParentControl()->LocalToPanel(rect) : rect;
        AdjustRect(native, RectDirection::Outwards);
        SetIntegerTag(ControlTag::X, native.left);
        SetIntegerTag(ControlTag::Y, native.top);
        SetIntegerTag(ControlTag::Width, native.Width());
        SetIntegerTag(ControlTag::Height, native.Height());
    }
    // Control keeps the rectangle in the parent's coordinates, without the native margin, whether
    // or not there is a native control.
    Control::SetRect(rect);
}

void HostControl::AdjustRect(Rect& rect, RectDirection direction) const {
    const int32_t out = direction == RectDirection::Outwards ? kNativeMargin : -kNativeMargin;
    // A negative amount moves every edge inwards, so one formula covers both directions.
    rect = {rect.left - out, rect.right + out, rect.top - out, rect.bottom + out};
}

void HostControl::SetHotRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    SetHotX(x);
    SetHotY(y);
    SetHotWidth(width);
    SetHotHeight(height);
}

// Values ----------------------------------------------------------------------------------

int32_t HostControl::IntegerTag(ControlTag tag) const {
    NativeValue record{};
    record.type = NativeValueType::Integer;
    // Without a native control the record keeps its initial value, and that is what the caller
    // gets.
    if (NativeControl* native = Native()) native->functions->get(native, tag, &record);
    return record.integer;
}

void HostControl::SetIntegerTag(ControlTag tag, int32_t value) {
    NativeValue record{};
    record.type = NativeValueType::Integer;
    record.integer = value;
    if (NativeControl* native = Native()) native->functions->set(native, tag, &record);
}

void HostControl::SetIntValue(int32_t value) { SetIntegerTag(ControlTag::Value, value); }

int32_t HostControl::IntValue() const { return IntegerTag(ControlTag::Value); }

void HostControl::SetTextValue(const char* text) {
    NativeControl* native = Native();
    if (native == nullptr || text == nullptr) return;
    NativeValue record{};
    record.type = NativeValueType::Text;
    record.text = const_cast<char*>(text);  // a set only reads it
    // The length excludes the terminator, whereas GetTextValue passes the whole buffer size.
    record.textSize = static_cast<int32_t>(std::strlen(text));
    native->functions->set(native, ControlTag::Value, &record);
}

void HostControl::GetTextValue(char* buffer, int32_t size) const {
    if (buffer == nullptr || size <= 0) return;
    // Leaves an empty string for the caller when there is no native control to ask.
    buffer[0] = '\0';
    NativeControl* native = Native();
    if (native == nullptr) return;
    NativeValue record{};
    record.type = NativeValueType::Text;
    record.text = buffer;
    record.textSize = size;
    native->functions->get(native, ControlTag::Value, &record);
}

void HostControl::SetFloatValue(double value) {
    NativeControl* native = Native();
    if (native == nullptr) return;
    NativeValue record{};
    record.type = NativeValueType::Float;
    record.number = value;
    native->functions->set(native, ControlTag::Value, &record);
}

double HostControl::FloatValue() const {
    NativeValue record{};
    record.type = NativeValueType::Float;
    if (NativeControl* native = Native()) native->functions->get(native, ControlTag::Value, &record);
    return record.number;
}

// Texts a native control may read ------------------------------------------------------------

void HostControl::RetainUntilPanelDestroyed(NativePanel* panel, std::shared_ptr<const void> data) {
    // The shared pointer adds an owner, so the data outlives the control that handed it over. A
    // null panel or null data is ignored.
    if (panel && data) RetainedTexts()[panel].push_back(std::move(data));
}

// Has to run only when the panel's native controls can no longer read the data. A panel without an
// entry is fine.
void HostControl::ReleaseRetainedTexts(NativePanel* panel) { RetainedTexts().erase(panel); }

// Concrete kinds ----------------------------------------------------------------------------

HostStringControl::HostStringControl(Control* parent, const char* typeName)
    : HostControl(parent, typeName), strings_{kPlaceholderText} {}

void HostStringControl::SetText(const char* text) {
    ResetStrings();
    AddString(text);
}

int32_t HostStringControl::AddString(const char* text) {
    // Gives -1 while only the placeholder is present, so SetText with null leaves the placeholder
    // in place.
    if (text == nullptr) return count_ - 1;
    // The list ends with a null entry, so the 32nd text has no room.
    if (count_ >= kMaxStrings) return -1;
    // The first text replaces the placeholder instead of following it. Until then strings_ has one
    // entry although count_ is 0.
    if (count_ == 0) {
        strings_[0] = text;
        if (Native()) RequestRedraw();
    } else {
        strings_.emplace_back(text);
    }
    return count_++;
}

void HostStringControl::ResetStrings() {
    strings_.assign(1, kPlaceholderText);
    count_ = 0;
    RequestRedraw();
}

HostTextControl::HostTextControl(Control* parent, const char* text)
    : HostStringControl(parent, kTextControlType), lines_(std::make_shared<Lines>()) {
    lines_->text = text ? text : "";
    // The list points into the text of the same shared Lines object, so the text must not be
    // changed or moved afterwards.
    lines_->list[0] = lines_->text.c_str();
    lines_->list[1] = nullptr;
    SetDescriptor({ControlKind::TextLines, 0, 0, lines_->list});
    Create("");
}

HostTextControl::~HostTextControl() {
    // This runs before the base destructor disconnects the native control, while Native() and the
    // panel are still available. The extra owner keeps the lines valid after lines_ is destroyed.
    if (Native()) RetainUntilPanelDestroyed(PanelId(), lines_);
}

HostButtonControl::HostButtonControl(Control* parent, const char* label) : HostControl(parent, kButtonControlType) {
    SetDescriptor({ControlKind::Button, 0, 0, nullptr});
    Create(label ? label : "");
}

HostGLControl::HostGLControl(Control* parent, int32_t width, int32_t height)
    : HostControl(parent, kOpenGLTypeNames[0]) {
    SetDescriptor({ControlKind::DrawingArea, width, height, nullptr});
    if (Create("") != nullptr) return;
    // Reached only when the first attempt gave no native control. If the second fails too, the
    // wrapper stays without one.
    SetTypeName(kOpenGLTypeNames[1]);
    Create("");
}

void HostGLControl::AdjustRect(Rect& rect, RectDirection direction) const {
    HostControl::AdjustRect(rect, direction);
    // Inwards the OpenGL area sits a further 6 pixels in on the left and 4 on the right,
    // and reaches 1 pixel out at the top and the bottom; outwards the opposite.
    const int32_t sign = direction == RectDirection::Inwards ? 1 : -1;
    // Inwards, the base has already moved each edge by 6, so the left totals 6 + 6 = 12, the right
    // 6 + 4 = 10, and the top and bottom 6 - 1 = 5.
    rect = {rect.left + 6 * sign, rect.right - 4 * sign, rect.top - sign, rect.bottom + sign};
}

// The host draws the area after an event; it is told so with the value 1.
void HostGLControl::OnHostEvent() {
    SetIntValue(1);
    Render();
}

ImageView::ImageView(Control* parent, int32_t width, int32_t height, const uint8_t* pixels)
    : HostGLControl(parent, width, height), width_(width), height_(height) {
    // Rejected input leaves pixels_ empty, and Render then only clears the area.
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    pixels_.resize(rowBytes * height);
    // OpenGL draws pixels upwards, so the bottom row comes first; alpha moves to the end.
    for (int32_t row = 0; row < height; ++row) {
        // For a 2 x 2 image rowBytes is 8, so row 0 of the copy is read from offset 8 and row 1
        // from offset 0.
        const uint8_t* from = pixels + rowBytes * (height - 1 - row);
        uint8_t* to = pixels_.data() + rowBytes * row;
        for (int32_t column = 0; column < width; ++column, from += 4, to += 4) {
            to[0] = from[1];
            to[1] = from[2];
            to[2] = from[3];
            to[3] = from[0];
        }
    }
}

int32_t ImageView::Handle(const Message& message) {
    const int32_t count = HostGLControl::Handle(message);
    // Renders only if nothing before it handled the paint. For a shown control such a paint
    // arrives inside the host's draw callback.
    if (count != 0 || message.id != MsgPaint) return count;
    Render();
    return 1;
}

void ImageView::Render() {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // The format matches the byte order the constructor wrote. Rows of width * 4 bytes also meet
    // OpenGL's default unpack alignment of 4, so no padding is needed.
    if (!pixels_.empty()) glDrawPixels(width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    glFlush();
}
