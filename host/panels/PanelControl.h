#pragma once

#include <cstdint>
#include <string>

#include "host/panels/PanelEvent.h"
#include "host/panels/PanelImage.h"
#include "platform/NativeControl.h"

struct NativePanel;

// Margins from a control's rectangle in to its hot area, the part that shows its content
// and takes the mouse.
struct ControlInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// A native control of a panel: its rectangle and hot area in panel coordinates, its value,
// its callbacks and the host's drawing of it. Each kind of control derives from it. The
// panel owns its controls; every text a control keeps is its own copy.
class PanelControl : public NativeControl {
public:
    PanelControl(NativePanel& panel, std::string label, ControlInsets insets);
    virtual ~PanelControl();
    PanelControl(const PanelControl&) = delete;
    PanelControl& operator=(const PanelControl&) = delete;

    static PanelControl* From(NativeControl* control) { return static_cast<PanelControl*>(control); }

    PanelRect Bounds() const { return {x_, y_, width_, height_}; }
    PanelRect Hot() const;

    void Draw(ControlDrawMode mode);
    // Draws the control again as it was last shown: not at all after an erase, and ghosted
    // again when it was ghosted.
    void Repaint();
    void Get(ControlTag tag, NativeValue& value) const;
    void Set(ControlTag tag, const NativeValue& value);

    // The mouse, from the panel. A control that takes a press receives the moves and the
    // release that follow it, and the panel's own mouse callbacks do not see them.
    virtual bool TakesPress(const PanelEvent& press);
    virtual void OnCapturedMove(const PanelEvent& move);
    virtual void OnCapturedRelease(const PanelEvent& release);
    // A press inside the hot area that the panel's own callback has seen.
    virtual void OnPanelPress(const PanelEvent& press);

protected:
    NativePanel& Panel() const { return panel_; }
    const std::string& Label() const { return label_; }
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    bool IsGhosted() const { return look_ == Look::Ghosted; }
    // Sizes the control so that its hot area is width x height.
    void SetHotSize(int32_t width, int32_t height);

    // The host's own part of the control, drawn in Normal mode before the draw callback.
    virtual void DrawNative(PanelImage& canvas) = 0;
    // Runs the draw callback; an OpenGL control wraps it in a render.
    virtual void RunDrawCallback(ControlDrawMode mode);
    int32_t CallDrawCallback(ControlDrawMode mode);
    int32_t CallEventCallback();

private:
    static void DrawEntry(NativeControl* control, ControlDrawMode mode);
    static void GetEntry(NativeControl* control, ControlTag tag, NativeValue* value);
    static void SetEntry(NativeControl* control, ControlTag tag, const NativeValue* value);
    static const NativeControlFunctions kFunctions;

    void SetHotEdge(ControlTag tag, int32_t value);
    void DrawGhost(PanelImage& canvas) const;
    void GetValue(NativeValue& value) const;
    void SetValue(const NativeValue& value);

    NativePanel& panel_;
    std::string label_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    ControlInsets insets_;
    enum class Look { Shown, Ghosted, Erased };
    Look look_ = Look::Shown;  // how it was drawn last; a ghosted control takes no press
    int32_t integer_ = 0;
    double number_ = 0.0;
    std::string text_;
    void* userData_ = nullptr;
    ControlDrawCallback drawCallback_ = nullptr;
    ControlEventCallback eventCallback_ = nullptr;
};
