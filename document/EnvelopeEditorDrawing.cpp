// The envelope editor's painting: the grid with its labels, the curve, the key marks and the
// texts of the current key.

#include <algorithm>
#include <cmath>

#include "document/EnvelopeEditor.h"
#include "formats/CLocaleText.h"
#include "ui/Palette.h"

namespace {

constexpr PackedRGB kCurveColour = PackRGB(255, 255, 0);
// Value lines come in steps of 10 x (13/6)^n, rounded to one digit: 1, 2, 5, 10, 20, 50 ...
// about a hundredth of the visible values apart.
constexpr double kValueStepBase = 13.0 / 6.0;
// Frame lines come every 15 x 2^n frames, about 60 frames apart on the screen's scale.
constexpr double kFramesPerLine = 60.0;
constexpr int32_t kMaxLines = 1000;  // more lines than a screen has pixels: a degenerate view

double RoundHalfUp(double x) { return std::floor(x + 0.5); }

// The value-line step for the visible values; 0 when there is none to give.
double ValueStep(double visibleValues) {
    if (!(visibleValues > 0) || !std::isfinite(visibleValues)) return 0.0;
    const double n = RoundHalfUp(std::log(visibleValues * 0.01) / std::log(kValueStepBase));
    double q = 10.0 * std::pow(kValueStepBase, n);
    const double unit = std::pow(10.0, std::floor(std::log10(q)));
    q = RoundHalfUp(q / unit) * unit;
    return std::isfinite(q) ? q : 0.0;
}

double FrameStep(double visibleFrames) {
    const double q = RoundHalfUp(15.0 * std::exp2(RoundHalfUp(std::log2(visibleFrames / kFramesPerLine))));
    return std::isfinite(q) ? std::max(1.0, q) : 1.0;
}

// The pixel row or column of a coordinate, kept inside [low, high] before it becomes an int.
int32_t PixelIn(double at, int32_t low, int32_t high) {
    return static_cast<int32_t>(std::trunc(std::clamp(at, static_cast<double>(low), static_cast<double>(high))));
}

}  // namespace

void EnvelopeEditor::Draw() {
    if (!IsShown()) return;
    const double visibleFrames = curve_.Width() / sx_;
    const double visibleValues = curve_.Height() / sy_;
    DrawBackground();
    DrawGrid(visibleFrames, visibleValues);
    DrawBorder(curve_, 1);
    if (envelope_) {
        DrawCurve(visibleFrames);
        DrawKeyMarks(visibleFrames, visibleValues);
    }
    DrawTexts();
    ShowCurrentKey();
}

void EnvelopeEditor::DrawBackground() {
    FillRect({curve_.left + 1, curve_.right - 1, curve_.top + 1, curve_.bottom - 1}, Palette::Background);
    FillRect({labels_.left + 1, labels_.right - 1, curve_.bottom, curve_.bottom + 20}, Palette::Background);
    FillRect({labels_.left + 1, curve_.left - 1, curve_.top - 5, curve_.bottom + 6}, Palette::Background);
}

void EnvelopeEditor::DrawGrid(double visibleFrames, double visibleValues) {
    DrawValueLines(visibleValues);
    DrawFrameLines(visibleFrames);
    if (0 < offY_ && offY_ < visibleValues) {
        const int32_t y = PixelIn(ValueToY(0.0), curve_.top, curve_.bottom);
        DrawLine(curve_.left + 1, y, curve_.right - 1, y, Palette::Text);
    }
}

// A line at every multiple of the step from the bottom edge up, each labelled at the left.
void EnvelopeEditor::DrawValueLines(double visibleValues) {
    const double q = ValueStep(visibleValues);
    if (!(q > 0)) return;
    const double first = std::ceil(-offY_ / q);
    for (int32_t i = 0; i < kMaxLines; ++i) {
        double value = (first + i) * q;
        if (std::fabs(value) < q * 1e-6) value = 0.0;  // no "-0" from rounding
        const double y = ValueToY(value);
        if (y < curve_.top) break;
        const auto row = static_cast<int32_t>(std::trunc(y));
        DrawLine(curve_.left + 1, row, curve_.right - 1, row, Palette::HighlightText);
        const String label = FormatInCLocale(q >= 1.0 ? "%0.0f" : "%0.2f", value);
        const int32_t x = curve_.left - 4 - TextWidth(label.Text());
        if (x >= labels_.left) DrawText(x, row - 6, Palette::Text, label.Text());
    }
}

// A line with a tick and a frame number every step, and shorter ticks between them.
void EnvelopeEditor::DrawFrameLines(double visibleFrames) {
    double q = FrameStep(visibleFrames);
    const double first = std::ceil(-offX_ / q) * q;
    for (int32_t i = 0; i < kMaxLines; ++i) {
        const double frame = first + i * q;
        const double x = FrameToX(frame);
        if (x > curve_.right) break;
        const auto column = static_cast<int32_t>(std::trunc(x));
        DrawLine(column, curve_.top + 1, column, curve_.bottom - 1, Palette::HighlightText);
        DrawLine(column, curve_.bottom - 11, column, curve_.bottom - 1, Palette::Text);
        const String label = FormatInCLocale("%0.0f", frame);
        const int32_t width = TextWidth(label.Text());
        if (column - width / 2 + width < labels_.right) DrawText(column - width / 2, curve_.bottom + 5, Palette::Text, label.Text());
    }
    for (int32_t halvings = 0; halvings < 2 && q > 1.0; ++halvings) q /= 2.0;
    const double firstTick = std::ceil(-offX_ / q) * q;
    for (int32_t i = 0; i < kMaxLines * 4; ++i) {
        const double x = FrameToX(firstTick + i * q);
        if (x > curve_.right) break;
        const auto column = static_cast<int32_t>(std::trunc(x));
        DrawLine(column, curve_.bottom - 7, column, curve_.bottom - 1, Palette::Text);
    }
}

// One evaluation per pixel column, in rising time, with the envelope's segment cursor carried
// along: the cost grows with the width plus the keys, not with their product.
void EnvelopeEditor::DrawCurve(double visibleFrames) {
    const int32_t w = curve_.Width();
    const double ds = envelope_->displayScale;
    size_t segment = 0;
    int32_t previousY = 0;
    for (int32_t c = 0; c < w; ++c) {
        const double time = (-offX_ + c * visibleFrames / w) / fps_;
        const double value = envelope_->Evaluate(time, segment);
        const int32_t y = PixelIn(std::trunc(curve_.bottom - sy_ * (value * ds + offY_)), curve_.top, curve_.bottom);
        const bool alongAnEdge = y == previousY && (y == curve_.top || y == curve_.bottom);
        if (c > 0 && !alongAnEdge) DrawLineRGB(curve_.left + c - 1, previousY, curve_.left + c, y, kCurveColour);
        previousY = y;
    }
}

// Every key in one colour, then the selected ones in another; the current key has its own
// frame.
void EnvelopeEditor::DrawKeyMarks(double visibleFrames, double visibleValues) {
    for (const auto& key : envelope_->Keys()) DrawKeyMark(*key, Palette::FocusFrame, visibleFrames, visibleValues);
    for (const SelectionRecord& record : selection_)
        DrawKeyMark(*record.key, Palette::EditText, visibleFrames, visibleValues);
}

void EnvelopeEditor::DrawKeyMark(const EnvelopeKey& key, int32_t inner, double visibleFrames, double visibleValues) {
    const double frame = key.time * fps_;
    const double shown = key.values[0] * envelope_->displayScale;
    if (frame < -offX_ || frame > -offX_ + visibleFrames || shown < -offY_ || shown > -offY_ + visibleValues) return;
    const auto x = static_cast<int32_t>(std::trunc(FrameToX(frame)));
    const auto y = static_cast<int32_t>(std::trunc(ValueToY(shown)));
    if (y - 2 < curve_.top || x + 2 > curve_.right) return;
    const int32_t outer = &key == current_ ? Palette::EditText : Palette::Text;
    FillRect({x - 2, x + 2, y - 2, y + 2}, outer);
    FillRect({x - 1, x + 1, y - 1, y + 1}, inner);
}

void EnvelopeEditor::DrawTexts() {
    const std::string text = TcbText(current_, mode_);
    if (!text.empty()) DrawText(curve_.left + 10, curve_.top + 10, Palette::Text, text.c_str());
}

// The fields and the "Linear" button follow the current key.
void EnvelopeEditor::ShowCurrentKey() {
    if (current_ == nullptr) return;
    const double frame = FrameOf(current_->time);
    if (currentField_->Value() != frame) currentField_->SetValue(frame);
    if (valueField_->Value() != current_->values[0]) valueField_->SetValue(current_->values[0]);
    linear_->SetPressed(current_->spline == 0);
}
