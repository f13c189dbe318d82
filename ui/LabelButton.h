#pragma once

#include <cstdint>
#include <string>

#include "ui/PushButton.h"

enum class TextAlign : int32_t { Left = 0, Centre = 1, Right = 2 };

// A push button with a label and a second text inside its label box, each with its own
// alignment. Style 0 is the plain bevelled button; style n >= 1 draws a flat face in the
// six palette shades of that style.
class LabelButton : public PushButton {
public:
    // Empty texts; the label centred, the second text right-aligned; style 0.
    explicit LabelButton(Control* parent);

    // A resize lays the label box out again.
    int32_t Handle(const Message& message) override;
    void Draw() override;
    // The label box: the button less 6 pixels on the left and right.
    virtual void LayoutLabel(Size size);

    void SetLabel(const char* label) { label_ = label ? label : ""; }
    const std::string& Label() const { return label_; }
    void SetSecondText(const char* text) { secondText_ = text ? text : ""; }
    const std::string& SecondText() const { return secondText_; }
    void SetLabelAlign(TextAlign align) { labelAlign_ = align; }
    void SetSecondTextAlign(TextAlign align) { secondAlign_ = align; }
    int16_t Style() const { return style_; }
    void SetStyle(int16_t style) { style_ = style; }
    const Rect& LabelBox() const { return labelBox_; }

protected:
    // For buttons whose LayoutLabel leaves room for parts of their own.
    void SetLabelBox(const Rect& box) { labelBox_ = box; }

private:
    void DrawStyledFace();
    void DrawTexts();
    // The x of a text in the label box.
    int32_t AlignedX(const std::string& text, TextAlign align) const;

    std::string label_;
    std::string secondText_;
    TextAlign labelAlign_ = TextAlign::Centre;
    TextAlign secondAlign_ = TextAlign::Right;
    int16_t style_ = 0;
    Rect labelBox_{};
};
