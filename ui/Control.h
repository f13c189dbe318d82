#pragma once

#include <cstdint>

#include "platform/NativeControl.h"
#include "platform/PanelServices.h"
#include "ui/MessageNode.h"
#include "ui/Palette.h"
#include "ui/Rect.h"

// Whether a control's area was painted, and so whether hiding it must clear it.
enum class EraseState : int16_t {
    NeverPainted = -1,
    Painted = 0,
    MustErase = 1,  // hidden after it was painted: its area is cleared at the next paint
};

// Byte order of a pixel in memory for Control::DrawImage; 4 bytes a pixel except RGB and
// BGR with 3.
enum class ImageLayout : int32_t { RGBA = 0, ABGR = 1, RGB = 2, BGR = 3, ARGB = 4, BGRA = 5 };

class Control;

// A pointer to a control that becomes null when the control is destroyed.
class ControlRef {
public:
    explicit ControlRef(Control* control = nullptr);
    ~ControlRef();
    ControlRef(const ControlRef&) = delete;
    ControlRef& operator=(const ControlRef&) = delete;

    Control* Get() const { return control_; }
    void Set(Control* control) { control_ = control; }

private:
    friend class Control;
    // Clears every reference to a control that is being destroyed.
    static void Forget(const Control* control);

    Control* control_;
};

// The base of every visible element: panels, the toolkit's own widgets and wrappers of the
// host's native controls. Its tree is the containment tree of one panel: a control owns its
// rectangle in its parent's coordinates, its hidden and enabled state, a dirty flag for
// repainting and a clip box for drawing, and paints into its panel's drawing area with the
// host's draw functions.
//
// Focus, mouse capture, the double-click record and the timers are module-wide: at most one
// control has the focus and at most one holds the capture.
class Control : public MessageNode {
public:
    // A new control is dirty, shown and enabled, with the rectangle {0, 0, 0, 0}; it draws
    // into its parent's panel, and its parent is its owner.
    explicit Control(Control* parent = nullptr);
    // Destroys the children, drops the focus and the capture without messages and stops
    // every timer of the control.
    ~Control() override;

    // The new parent must be a Control (or null); the control then draws into its panel.
    void SetParent(MessageNode* parent) override;
    // Routes paints, mouse and keys (below); other messages go to Handle.
    int32_t Dispatch(const Message& message) override;
    // Key-down runs OnKeyDown and OnKeyUp; enabled-changed stores the value; a deferred
    // redraw runs Redraw.
    int32_t Handle(const Message& message) override;

    Control* ParentControl() const { return static_cast<Control*>(ParentNode()); }
    // The control at the top of this control's tree (its panel, once it is in one).
    Control* TopControl();
    // The receiver of this control's notifications; not changed by SetParent.
    Control* Owner() const { return owner_; }
    Control* SetOwner(Control* owner);
    // Posts MsgNotify with this control and the code to the owner (nothing without one).
    void NotifyOwner(MessageId code) { Post(owner_, Notification(this, code)); }

    // Geometry. The rectangle is in the parent's coordinates.
    virtual Rect GetRect();
    // Stores the rectangle and resets the clip box; sends MsgMoved when the left or top edge
    // changed and MsgResized when the size changed.
    virtual void SetRect(const Rect& rect);
    Point LocalToPanel(Point point) const;
    Rect LocalToPanel(Rect rect) const;
    Point PanelToLocal(Point point) const;
    Rect PanelToLocal(Rect rect) const;
    bool ContainsPoint(Point local) const;
    // {0, width - 1, 0, height - 1}: the whole control in its own coordinates.
    Rect LocalBounds() const { return {0, rect_.right - rect_.left, 0, rect_.bottom - rect_.top}; }
    int32_t Left() { return GetRect().left; }
    int32_t Top() { return GetRect().top; }
    int32_t Width() { return GetRect().Width(); }
    int32_t Height() { return GetRect().Height(); }
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void MoveTo(int32_t x, int32_t y);
    void Resize(int32_t width, int32_t height);

    // State.
    bool IsHidden() const { return hidden_; }
    // Neither this control nor any ancestor is hidden.
    bool IsShown() const;
    bool IsEnabled() const { return enabled_ > 0; }
    int32_t EnabledValue() const { return enabled_; }
    // Hides or shows the control: a painted control is cleared at once, otherwise a repaint
    // is requested. A control that is then not both shown and enabled passes the focus on
    // and gives up the mouse capture.
    void SetHidden(bool hidden);
    // Gives the value to this control and every descendant; returns the previous value. A
    // capture owner that ends up disabled gives up the capture.
    int32_t SetEnabled(int32_t value);
    void StoreEnabled(int32_t value) { enabled_ = value; }
    // Marks this control and every descendant dirty.
    void Invalidate();
    bool IsDirty() const { return dirty_; }
    EraseState Erase() const { return eraseState_; }
    bool IsFocusable() const { return focusable_; }
    void SetFocusable(bool focusable) { focusable_ = focusable; }
    // With no-erase set, painting does not first fill the rectangle with the background.
    void SetNoErase(bool noErase) { noErase_ = noErase; }
    bool IsClipping() const { return clipping_; }
    void SetClipping(bool clipping) { clipping_ = clipping; }
    // For 3-byte images: pixels equal to the key's packed RGB are skipped while the key's top
    // byte is non-zero.
    uint32_t ColourKey() const { return colourKey_; }
    void SetColourKey(uint32_t key) { colourKey_ = key; }
    NativePanel* PanelId() const { return panel_; }
    NativeControl* AreaControl() const { return area_; }

    // Focus and capture.
    // Moves the focus here (MsgFocusLost to the old, MsgFocusGained to the new, both
    // repainted at once, owners notified); returns the previous focus control.
    Control* SetFocus();
    static void KillFocus();
    static Control* FocusControl() { return focus_; }
    bool HasFocus() const { return focus_ == this; }
    // Mouse messages go to the capture owner, in panel coordinates, until it releases it.
    Control* SetCapture();
    bool ReleaseCapture();
    static Control* CaptureOwner() { return capture_; }
    // The next shown, enabled, focusable control after start (null: this control) in Tab
    // order, wrapping at the end of the tree; null when there is none but start itself.
    Control* NextFocusable(Control* start = nullptr);
    Control* PreviousFocusable(Control* start = nullptr);

    // Keys. The base moves the focus on Tab (backwards with Shift) and handles nothing else.
    virtual bool OnKeyDown(int32_t key);
    virtual bool OnKeyUp(int32_t key);
    // The key and mouse qualifier bits held now (kQualifier bits).
    int32_t Qualifiers() const;

    // Repainting. RequestRedraw posts one deferred repaint (a second request before it is
    // delivered replaces the first); RedrawNow paints at once through the host; Redraw
    // paints a dirty parent first.
    virtual void RequestRedraw();
    void Redraw();
    void RedrawNow();

    // Timers, in milliseconds, on the panel's window. StartTimer returns the new timer's
    // identifier (counting up from 100), or 0 when the host cannot make it; the control
    // receives MsgTimer each time it fires.
    NativeWindow* HostWindow() const;
    uint32_t StartTimer(uint32_t intervalMs);
    int32_t StopTimer(uint32_t id);
    // Sends MsgTimer to the control of the timer; false when no control has it.
    static bool DispatchTimer(uint32_t id);

    // Drawing, in local coordinates. With clipping on, the clip box applies as each says.
    // Dropped outside the clip box.
    void DrawPixel(int32_t x, int32_t y, PackedRGB colour);
    // Indent 0 the raised border, 1 the pressed one, negative a flat frame; never clipped.
    void DrawBorder(const Rect& rect, int32_t indent);
    // Only the part inside the clip box.
    void FillRect(const Rect& rect, int32_t paletteColour);
    void FillRectRGB(const Rect& rect, PackedRGB colour);
    // Drawn only when both end points lie inside the clip box. The RGB line leaves out its
    // end point.
    void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t paletteColour);
    void DrawLineRGB(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PackedRGB colour);
    // (x, y) is the text's top-left. Not drawn above the clip box or when a line of text is
    // taller than it; a text wider than the clip box loses trailing characters until it
    // ends inside it. The caller's text is never changed.
    void DrawText(int32_t x, int32_t y, int32_t paletteColour, const char* text);
    // The rectangle's width x height pixels, rows from the top. A 4-byte pixel with alpha 0
    // is skipped, any other alpha draws it opaque; 3-byte pixels follow the colour key.
    void DrawImage(const Rect& rect, const uint8_t* pixels, ImageLayout layout);
    // 3-byte RGB pixels, all-zero pixels skipped, in three interleaved passes; not clipped.
    void DrawRGBImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t x, int32_t y);
    // Never clipped.
    void DrawBorderAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t indent);
    void FillRectAt(int32_t x, int32_t y, int32_t width, int32_t height, int32_t paletteColour);
    void FillRectRGBAt(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t red, uint8_t green,
                       uint8_t blue);
    void DrawLineAt(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t paletteColour);
    void DrawTextAt(const char* text, int32_t x, int32_t y, int32_t paletteColour);
    // In pixels, in the panel font; 0 without the panel service.
    int32_t TextWidth(const char* text) const;
    // The host's metrics (textHeight is every text widget's line height base); all zero
    // without the panel service.
    static const ::DisplayMetrics& DisplayMetrics();
    // The clip box, limited to the control; in local coordinates.
    void SetClipBox(const Rect& rect);
    void ResetClipBox() { clipBox_ = LocalBounds(); }
    const Rect& ClipBox() const { return clipBox_; }

protected:
    // For the panel and the host controls, which make their own host handles.
    void SetPanelId(NativePanel* panel) { panel_ = panel; }
    void SetAreaControl(NativeControl* area) { area_ = area; }
    // Stores a rectangle read back from the host, without MsgMoved or MsgResized.
    void StoreRect(const Rect& rect) { rect_ = rect; }
    // Sets the flag alone, for a control that is built hidden.
    void StoreHidden(bool hidden) { hidden_ = hidden; }
    void SetEraseState(EraseState state) { eraseState_ = state; }
    // The host panel is gone: this control and every descendant forget its handles.
    void ForgetHostHandles();

private:
    int32_t DispatchPaint(const Message& message);
    int32_t DispatchMouse(const Message& message);
    int32_t DispatchHit(const Message& message, Point local);
    int32_t DispatchButton(int32_t flags, Point local);
    int32_t DispatchDoubleClick(int32_t flags, Point local);
    int32_t DispatchKey(const Message& message);
    void TakeFocusOnPress(int32_t flags);
    void LoseFocusAndCapture();
    void StopAllTimers();
    const PanelDrawFunctions* HostDrawing() const;
    bool InClipBox(int32_t x, int32_t y) const;
    void HostPixel(Point panelPoint, PackedRGB colour);

    bool noErase_ = false;
    bool focusable_ = false;
    bool clipping_ = true;
    Control* owner_;
    Rect clipBox_{};
    bool hidden_ = false;
    NativePanel* panel_ = nullptr;
    NativeControl* area_ = nullptr;
    int32_t enabled_ = 1;
    bool dirty_ = true;
    Rect rect_{};
    EraseState eraseState_ = EraseState::NeverPainted;
    uint32_t colourKey_ = 0xFF000000u;

    static inline Control* focus_ = nullptr;
    static inline Control* capture_ = nullptr;
};
