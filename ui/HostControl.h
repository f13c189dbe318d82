#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeControl.h"
#include "ui/Control.h"

// Which way AdjustRect converts: from the toolkit's rectangle to the native one, or back.
enum class RectDirection { Inwards, Outwards };

// What DrawNative does with the native part.
enum class NativePart { Draw, Erase };

// A native control of the host's panel service wrapped in a Control, so that it takes part
// in the control tree, the messages and the geometry of the toolkit. The host draws the
// native part; its draw and event callbacks become MsgPaint and MsgHostEvent, and the parent
// hears of both at once through MsgNotify. The toolkit never fills a host control's area.
class HostControl : public Control {
public:
    // typeName must outlive the control (the native type names are constants).
    HostControl(Control* parent, const char* typeName);
    // The native control stays with the host panel until it is destroyed; it is erased and
    // forgets this wrapper.
    ~HostControl() override;

    // A paint from the toolkit asks the host to draw the native control, which calls back
    // with the paint that reaches Handle.
    int32_t Dispatch(const Message& message) override;
    // MsgHostEvent runs OnHostEvent; MsgAncestorHidden erases or draws the native part.
    int32_t Handle(const Message& message) override;
    // Reads the native geometry back (without MsgMoved or MsgResized).
    Rect GetRect() override;
    void SetRect(const Rect& rect) override;
    // Draws the native part at once while dirty and shown, ghosted when disabled.
    void RequestRedraw() override;

    // The native control's value.
    void SetFloatValue(double value);
    virtual void SetTextValue(const char* text);
    void SetIntValue(int32_t value);
    int32_t IntValue() const;
    // Copies at most size - 1 bytes and terminates them.
    void GetTextValue(char* buffer, int32_t size) const;
    double FloatValue() const;

    // The mouse at the last event, in panel coordinates.
    int32_t MouseX() const { return IntegerTag(ControlTag::MouseX); }
    int32_t MouseY() const { return IntegerTag(ControlTag::MouseY); }
    // The active area inside the native rectangle.
    int32_t HotX() const { return IntegerTag(ControlTag::HotX); }
    void SetHotX(int32_t value) { SetIntegerTag(ControlTag::HotX, value); }
    int32_t HotY() const { return IntegerTag(ControlTag::HotY); }
    void SetHotY(int32_t value) { SetIntegerTag(ControlTag::HotY, value); }
    int32_t HotWidth() const { return IntegerTag(ControlTag::HotWidth); }
    void SetHotWidth(int32_t value) { SetIntegerTag(ControlTag::HotWidth, value); }
    int32_t HotHeight() const { return IntegerTag(ControlTag::HotHeight); }
    void SetHotHeight(int32_t value) { SetIntegerTag(ControlTag::HotHeight, value); }
    void SetHotRect(int32_t x, int32_t y, int32_t width, int32_t height);
    int32_t LabelWidth() const { return IntegerTag(ControlTag::LabelWidth); }

    // The native rectangle lies 6 pixels outside the toolkit's on every edge.
    virtual void AdjustRect(Rect& rect, RectDirection direction) const;
    // Makes the native control with the descriptor set by the derived class; null when the
    // host cannot.
    NativeControl* Create(const char* label);
    // The host reported an event on the native control.
    virtual void OnHostEvent() {}
    void DrawNative(NativePart part);

    // The native control, or null before it is made and after its host panel is gone.
    NativeControl* Native() const { return PanelId() ? native_ : nullptr; }

    // Keeps data that a native control of the panel may read until the host panel is
    // destroyed; ReleaseRetainedTexts frees it then.
    static void RetainUntilPanelDestroyed(NativePanel* panel, std::shared_ptr<const void> data);
    static void ReleaseRetainedTexts(NativePanel* panel);

protected:
    void SetDescriptor(const NativeControlDescriptor& descriptor) { descriptor_ = descriptor; }
    void SetTypeName(const char* typeName) { typeName_ = typeName; }

private:
    int32_t IntegerTag(ControlTag tag) const;
    void SetIntegerTag(ControlTag tag, int32_t value);
    void NativeDraw(ControlDrawMode mode);
    void DisconnectNative();

    static int32_t OnNativeDraw(NativeControl* native, void* userData, ControlDrawMode mode);
    static int32_t OnNativeEvent(NativeControl* native, void* userData);

    NativeControl* native_ = nullptr;
    NativeControlDescriptor descriptor_{};
    const char* typeName_;
};

// A host control that keeps a list of texts: at most kMaxStrings, shown as a placeholder
// until the first one is added.
class HostStringControl : public HostControl {
public:
    static constexpr int32_t kMaxStrings = 31;

    HostStringControl(Control* parent, const char* typeName);

    // The one text: ResetStrings, then AddString.
    void SetText(const char* text);
    void SetTextValue(const char* text) override { SetText(text); }
    // Appends a copy; returns its index. A null text only returns the index of the last
    // text; -1 once the list is full.
    int32_t AddString(const char* text);
    void ResetStrings();
    const std::vector<std::string>& Strings() const { return strings_; }
    int32_t StringCount() const { return count_; }

private:
    std::vector<std::string> strings_;
    int32_t count_ = 0;
};

// Static text: shows the one text it was built with.
class HostTextControl : public HostStringControl {
public:
    HostTextControl(Control* parent, const char* text);
    ~HostTextControl() override;

private:
    // The descriptor's null-terminated one-line list; kept alive as long as the native
    // control may read it.
    struct Lines {
        std::string text;
        const char* list[2];
    };
    std::shared_ptr<Lines> lines_;
};

// A push button; a press reaches the parent as MsgNotify with code MsgHostEvent.
class HostButtonControl : public HostControl {
public:
    HostButtonControl(Control* parent, const char* label);
};

// An OpenGL drawing area of the host, rendered inside the host's draw callback.
class HostGLControl : public HostControl {
public:
    HostGLControl(Control* parent, int32_t width, int32_t height);

    // The toolkit's rectangle lies 12, 10, 5 and 5 pixels inside the native one on the
    // left, right, top and bottom.
    void AdjustRect(Rect& rect, RectDirection direction) const override;
    void OnHostEvent() override;
    // Draws the OpenGL content; the host's context is current.
    virtual void Render() {}
};

// An OpenGL area that shows a fixed image.
class ImageView : public HostGLControl {
public:
    // pixels: width x height pixels of 4 bytes alpha, red, green, blue, rows from the top;
    // copied.
    ImageView(Control* parent, int32_t width, int32_t height, const uint8_t* pixels);

    int32_t Handle(const Message& message) override;
    void Render() override;

    // The copy as OpenGL draws it: rows from the bottom, each pixel red, green, blue, alpha.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
};
