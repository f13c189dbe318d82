#pragma once

#include <cstdint>
#include <vector>

#include "document/EnvelopeEditorBase.h"
#include "engine/Envelope.h"
#include "ui/IconButton.h"
#include "ui/LabelButton.h"
#include "ui/TextLabel.h"
#include "ui/UnitField.h"

// A selected key with its time and value as they were when it was selected or the selection
// was last brought up to date: moves and typed values apply to these.
struct SelectionRecord {
    EnvelopeKey* key;
    double time;
    double value;
};

// What a press on a key has started.
enum class KeyDrag : int32_t {
    None = 0,
    Value = 1,
    Time = 2,
    Undecided = 3,  // pressed, not yet moved far enough to choose time or value
    Tcb = 4,        // tension, continuity or bias
};

// The curve editor of a one-channel TCB envelope: the curve over frames in a grid, the keys as
// boxes; keys are added, selected, moved and deleted with the mouse and the keys, their
// tension, continuity and bias dragged, their segments made linear, and the current key's
// frame and value typed. Frames are the key times times the editor's frames per second;
// values are shown times the envelope's display scale.
//
// The envelope is not owned; the editor refers to its keys (current key, selection) only
// while it is bound, and forgets them whenever it removes keys.
class EnvelopeEditor : public EnvelopeEditorBase {
public:
    EnvelopeEditor(Control* parent, double framesPerSecond);

    int32_t Handle(const Message& message) override;
    // T, C and B switch the tension, continuity and bias drags; the left and right arrows
    // step through the keys; Delete removes the selected keys.
    bool OnKeyDown(int32_t key) override;
    void Layout(Size size) override;
    void Fit() override;
    void Pan(int32_t dx, int32_t dy) override;
    void Zoom(int32_t dx, int32_t dy) override;
    void OnEndChoice() override;
    void Load() override;
    void Save() override;
    void Clear() override;
    virtual void OnPress(Point point);
    virtual void OnRelease();
    virtual void OnDrag(Point point);
    virtual void OnPaint();
    virtual void OnHidden(bool hidden);

    // Binds the envelope (null unbinds): no selection, no current key, the end choice shows
    // its end behaviour, and the view fits its keys.
    void SetEnvelope(Envelope* envelope);
    Envelope* GetEnvelope() const { return envelope_; }
    // Paints the grid, the curve, the keys and the texts at once.
    void Draw();

    EnvelopeKey* CurrentKey() const { return current_; }
    const std::vector<SelectionRecord>& Selection() const { return selection_; }
    bool IsSelected(const EnvelopeKey* key) const;
    KeyDrag Drag() const { return drag_; }
    TcbMode Mode() const { return mode_; }
    double FramesPerSecond() const { return fps_; }
    // The view: frame and value offsets, pixels per frame and per displayed value.
    double OffsetX() const { return offX_; }
    double OffsetY() const { return offY_; }
    double ScaleX() const { return sx_; }
    double ScaleY() const { return sy_; }
    const Rect& CurveArea() const { return curve_; }
    // Where a frame and a displayed value lie in the editor.
    double FrameToX(double frame) const { return curve_.left + (frame + offX_) * sx_; }
    double ValueToY(double shown) const { return curve_.bottom - (shown + offY_) * sy_; }

    UnitField& CurrentField() { return *currentField_; }
    UnitField& ValueField() { return *valueField_; }
    LabelButton& LinearButton() { return *linear_; }
    IconButton& PreviousKeyButton() { return *previous_; }
    IconButton& NextKeyButton() { return *next_; }

private:
    struct CurvePoint {
        double time;
        double value;
    };

    int32_t HandleNotification(const Message& message);
    void LayoutBottomRow(int32_t w, int32_t h);
    void RequestDraw();

    // Keys and the selection.
    void SelectKey(EnvelopeKey* key);
    void SelectRange(EnvelopeKey* key);
    void ClearSelection();
    void AddToSelection(EnvelopeKey* key);
    void RemoveFromSelection(const EnvelopeKey* key);
    void RefreshSelection();
    void HideFieldValues(bool hidden);
    void ForgetKeys();
    void EndDrag();
    [[nodiscard]] EnvelopeKey* NewKey(double time, double value);
    // The whole frame a time falls on, as a double: key times may lie far beyond any int.
    [[nodiscard]] double FrameOf(double time) const;
    [[nodiscard]] CurvePoint ToCurve(Point point) const;
    [[nodiscard]] EnvelopeKey* KeyUnder(CurvePoint at) const;
    [[nodiscard]] double Clamped(double value) const;
    void StepKey(int32_t direction);
    void DeleteSelection();

    // Edits.
    void DecideDrag(Point point);
    void MoveValues(double g, double startValue);
    void MoveTimes(double g, double startTime);
    void MoveKeyTo(EnvelopeKey* key, double time);
    void ApplyLinear();
    void OnValueField();
    void OnCurrentField();
    void ScrollToCurrent();
    void ScrollTo(double frame, double shown);

    // Drawing.
    void DrawBackground();
    void DrawGrid(double visibleFrames, double visibleValues);
    void DrawValueLines(double visibleValues);
    void DrawFrameLines(double visibleFrames);
    void DrawCurve(double visibleFrames);
    void DrawKeyMarks(double visibleFrames, double visibleValues);
    void DrawKeyMark(const EnvelopeKey& key, int32_t inner, double visibleFrames, double visibleValues);
    void DrawTexts();
    void ShowCurrentKey();

    double offX_ = 0.0;  // frames; never above 0
    double offY_ = 0.0;  // displayed values
    double sx_ = 4.0;    // pixels per frame
    double sy_ = 4.0;    // pixels per displayed value
    Envelope* envelope_ = nullptr;
    EnvelopeKey* current_ = nullptr;
    std::vector<SelectionRecord> selection_;
    double fps_;
    Rect curve_{};
    Rect labels_{};
    KeyDrag drag_ = KeyDrag::None;
    TcbMode mode_ = TcbMode::None;
    Point last_{};
    Point press_{};
    double startTime_ = 0.0;
    double startValue_ = 0.0;
    // Children: the control tree owns them.
    TextLabel* currentLabel_;
    IconButton* previous_;
    IconButton* next_;
    TextLabel* valueLabel_;
    LabelButton* linear_;
    UnitField* currentField_;
    UnitField* valueField_;
};
