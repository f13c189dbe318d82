#pragma once

#include <cstdint>
#include <string>

#include "document/EnvelopeEditorBase.h"
#include "engine/Envelope.h"
#include "ui/ColorPicker.h"
#include "ui/ColorRampView.h"
#include "ui/IconButton.h"
#include "ui/LabelButton.h"
#include "ui/TextLabel.h"
#include "ui/UnitDragField.h"

// Which of the two envelopes the editor's current key belongs to.
enum class ColorEditMode : int32_t { Colour = 1, Alpha = 2 };

// The editor of a colour that changes over time: a three-channel colour envelope (red,
// green, blue, each 0 to 255) and a one-channel alpha envelope, shown as one strip over a
// time range, the colour in the upper half and the alpha below. A press on a half picks the
// nearest key of that envelope within 5 pixels, or makes one with the picker's colour or
// alpha; the picker edits the current key, the time field and a drag move it.
//
// It keeps no selection: one current key, in the envelope last pressed. The envelopes are not
// owned.
class ColorEnvelopeEditor : public EnvelopeEditorBase {
public:
    explicit ColorEnvelopeEditor(Control* parent);

    int32_t Handle(const Message& message) override;
    // With a current key: T, C and B switch the tension, continuity and bias drags, Delete
    // removes the key.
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
    virtual void NextKey();
    virtual void PreviousKey();
    virtual void OnTimeField();
    virtual void OnHidden(bool hidden);

    // Binds the colour envelope and edits it; no current key.
    void SetColorEnvelope(Envelope* envelope);
    void SetAlphaEnvelope(Envelope* envelope);

    EnvelopeKey* CurrentKey() const { return current_; }
    Envelope* EditedEnvelope() const { return edited_; }
    ColorEditMode EditMode() const { return mode_; }
    TcbMode Mode() const { return tcb_; }
    double StartTime() const { return start_; }
    double EndTime() const { return end_; }
    double CurrentTime() const { return currentTime_; }
    // Where the strip shows a time, in the editor; the strip's upper and lower halves.
    int32_t TimeToX(double time);
    int32_t ColourRow();
    int32_t AlphaRow();

    ColorPicker& Picker() { return *picker_; }
    UnitDragField& TimeField() { return *timeField_; }
    LabelButton& LinearButton() { return *linear_; }
    TextLabel& StatusLabel() { return *statusLabel_; }

private:
    int32_t HandleNotification(const Message& message);
    void RefreshLabels();
    void RefreshStrip();
    void RefreshBoth();
    void PlaceTimeLabels();
    [[nodiscard]] double PixelTime();
    [[nodiscard]] bool PickEnvelope(Point point);
    void PickKeyAt(double time);
    void ShowKeyInPicker();
    void MoveCurrentKeyTo(double time);
    void OnPickerChanged();
    void ApplyLinear();
    void DeleteCurrentKey();
    void StepKey(int32_t direction);
    void StepTo(EnvelopeKey* key);
    void EndDrag();

    double start_ = 0.0;  // seconds, never below 0
    double end_ = 5.0;
    double currentTime_ = 0.0;
    ColorEditMode mode_ = ColorEditMode::Colour;
    EnvelopeKey* current_ = nullptr;
    int32_t lastX_ = 0;
    bool pressedOnStrip_ = false;
    TcbMode tcb_ = TcbMode::None;
    Envelope* colour_ = nullptr;
    Envelope* alpha_ = nullptr;
    Envelope* edited_ = nullptr;
    std::string unitText_;
    // Children: the control tree owns them.
    ColorRampView* strip_;
    ColorPicker* picker_;
    TextLabel* startLabel_;
    TextLabel* endLabel_;
    TextLabel* currentLabel_;
    TextLabel* statusLabel_;
    TextLabel* colourLabel_;
    TextLabel* alphaLabel_;
    UnitDragField* timeField_;
    IconButton* previous_;
    IconButton* next_;
    LabelButton* linear_;
};
