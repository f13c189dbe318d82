#include "document/EnvelopeEditor.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "document/EditorImages.h"
#include "platform/PanelInput.h"
#include "ui/Palette.h"

namespace {

// A press picks a key within this many pixels in time and in value.
constexpr double kPickPixels = 10.0;
// A pressed key moves only once the mouse has gone this far from the press.
constexpr int32_t kDragThreshold = 4;
// Tension, continuity or bias change per pixel of horizontal drag.
constexpr double kTcbPerPixel = 0.01;
// Zooming divides a scale by e^(k * pixels): 1000 pixels shrink it a hundredfold.
constexpr double kZoomPerPixel = 0.0046051702;
constexpr double kLeastScaleShare = 0.0001;  // of the area's size, pixels per unit
constexpr double kFitMargin = 1.1;           // Fit grows the keys' ranges by 10 %
constexpr double kFlatFitSpan = 20.0;        // the displayed values Fit shows around flat keys

UnitField* MakeField(Control* parent) {
    auto* field = new UnitField(parent, "");
    field->SetFocusable(true);
    return field;
}

// The range [low, high] grown about its centre.
void Grow(double& low, double& high) {
    const double centre = (low + high) / 2.0;
    low = centre + kFitMargin * (low - centre);
    high = centre + kFitMargin * (high - centre);
}

}  // namespace

EnvelopeEditor::EnvelopeEditor(Control* parent, double framesPerSecond)
    : EnvelopeEditorBase(parent),
      fps_(framesPerSecond),
      currentLabel_(new TextLabel(this, "Current", Palette::Text)),
      previous_(MakeKeyButton(PreviousKeyImage())),
      next_(MakeKeyButton(NextKeyImage())),
      valueLabel_(new TextLabel(this, "Value", Palette::Text)),
      linear_(MakeLinearButton()),
      currentField_(MakeField(this)),
      valueField_(MakeField(this)) {
    SetNoErase(true);
}

// Messages -------------------------------------------------------------------------------

int32_t EnvelopeEditor::Handle(const Message& message) {
    if (const int32_t count = EnvelopeEditorBase::Handle(message)) return count;
    switch (message.id) {
    case MsgPaint: OnPaint(); return 1;
    case MsgPrimaryPress: OnPress(*message.DataAs<const Point>()); return 1;
    case MsgPrimaryRelease: OnRelease(); return 1;
    case MsgMouseMove: OnDrag(*message.DataAs<const Point>()); return 1;
    case MsgNotify: return HandleNotification(message);
    case MsgResized: Layout(*message.ParamAs<const Size>()); return 1;
    case MsgHiddenChanged: OnHidden(message.param != 0); return 1;
    default: return 0;
    }
}

int32_t EnvelopeEditor::HandleNotification(const Message& message) {
    const MessageNode* sender = NotificationSender(message);
    if (message.data == MsgButtonClicked) {
        if (sender == next_) StepKey(1);
        else if (sender == previous_) StepKey(-1);
        else if (sender == linear_) ApplyLinear();
        else return 0;
        return 1;
    }
    if (message.data != MsgUnitValueChanged) return 0;
    if (sender == valueField_) OnValueField();
    else if (sender == currentField_) OnCurrentField();
    else return 0;
    return 1;
}

bool EnvelopeEditor::OnKeyDown(int32_t key) {
    switch (key) {
    case 'B':
    case 'b': mode_ = Toggled(mode_, TcbMode::Bias); break;
    case 'C':
    case 'c': mode_ = Toggled(mode_, TcbMode::Continuity); break;
    case 'T':
    case 't': mode_ = Toggled(mode_, TcbMode::Tension); break;
    case kKeyLeft: StepKey(-1); break;
    case kKeyRight: StepKey(1); break;
    case kKeyDelete: DeleteSelection(); break;
    default: return EnvelopeEditorBase::OnKeyDown(key);
    }
    RequestDraw();
    return true;
}

void EnvelopeEditor::OnHidden(bool hidden) {
    if (hidden) mode_ = TcbMode::None;
}

void EnvelopeEditor::RequestDraw() {
    Invalidate();
    RequestRedraw();
}

void EnvelopeEditor::OnPaint() {
    if (envelope_ && valueField_->DisplayScale() != envelope_->displayScale) {
        envelope_->displayScale = valueField_->DisplayScale();
        Fit();
    }
    Draw();
}

// Binding --------------------------------------------------------------------------------

void EnvelopeEditor::SetEnvelope(Envelope* envelope) {
    ForgetKeys();
    envelope_ = envelope;
    if (envelope_ == nullptr) return;
    ShowEndBehavior(envelope_->endBehavior);
    OnEndChoice();
    Fit();
}

void EnvelopeEditor::OnEndChoice() {
    const std::optional<EnvelopeEndBehavior> behavior = ChosenEndBehavior();
    if (envelope_ == nullptr || !behavior) return;
    envelope_->endBehavior = *behavior;
    RequestDraw();
}

// Layout ---------------------------------------------------------------------------------

void EnvelopeEditor::Layout(Size size) {
    EnvelopeEditorBase::Layout(size);
    const int32_t w = size.width;
    const int32_t h = size.height;
    labels_ = {0, w, 40, h};
    curve_ = {(w + 1) / 7, w - 5, 45, h - 50};
    LayoutBottomRow(w, h);
    Fit();
}

void EnvelopeEditor::LayoutBottomRow(int32_t w, int32_t h) {
    const int32_t c = TextWidth("Current");
    const int32_t v = TextWidth("Value");
    const int32_t n = TextWidth("Linear");
    const int32_t g = (w - c - v - n - 73) / 2;
    const int32_t top = h - 22;
    const int32_t bottom = h - 5;
    currentLabel_->SetRect({0, c + 3, h - 21, bottom});
    previous_->SetRect({c + 4, c + 20, top, bottom});
    next_->SetRect({c + 20, c + 36, top, bottom});
    currentField_->SetRect({c + 42, c + g + 1, top, bottom});
    valueLabel_->SetRect({c + g + 7, c + g + v + 10, h - 21, bottom});
    valueField_->SetRect({c + g + v + 11, c + 2 * g + v + 50, top, bottom});
    linear_->SetRect({c + 2 * g + v + 56, c + 2 * g + v + n + 71, top, bottom});
}

// The view -------------------------------------------------------------------------------

// An area of no pixels has no scale to fit or zoom to: the view is left as it is, so that
// its scales stay above 0.
void EnvelopeEditor::Fit() {
    const int32_t w = curve_.Width();
    const int32_t h = curve_.Height();
    if (envelope_ == nullptr || envelope_->Keys().empty() || w <= 0 || h <= 0) return;
    const double ds = envelope_->displayScale;
    double a = envelope_->Keys().front()->time * fps_;
    double b = envelope_->Keys().back()->time * fps_;
    double c = envelope_->Keys().front()->values[0] * ds;
    double d = c;
    for (const auto& key : envelope_->Keys()) {
        c = std::min(c, key->values[0] * ds);
        d = std::max(d, key->values[0] * ds);
    }
    Grow(a, b);
    Grow(c, d);
    a = std::max(a, 0.0);
    if (b > a) sx_ = w / (b - a);
    offX_ = -a;
    if (d > c) {
        sy_ = h / (d - c);
        offY_ = -c;
    } else {
        sy_ = h / kFlatFitSpan;
        offY_ = -(c - kFlatFitSpan / 2.0);
    }
    RequestDraw();
}

void EnvelopeEditor::Pan(int32_t dx, int32_t dy) {
    offX_ = std::min(offX_ + dx / sx_, 0.0);
    offY_ -= dy / sy_;
    RequestDraw();
}

void EnvelopeEditor::Zoom(int32_t dx, int32_t dy) {
    const int32_t w = curve_.Width();
    const int32_t h = curve_.Height();
    if (w <= 0 || h <= 0) return;
    sx_ /= std::exp(kZoomPerPixel * dx);
    sx_ = std::max(std::min(sx_, static_cast<double>(curve_.right - curve_.left - 1)), w * kLeastScaleShare);
    const double oldSy = sy_;
    sy_ /= std::exp(kZoomPerPixel * dy);
    sy_ = std::max(std::min(sy_, h * 10.0), h * kLeastScaleShare);
    offY_ -= (h / oldSy - h / sy_) / 2.0;
    RequestDraw();
}

void EnvelopeEditor::ScrollToCurrent() {
    if (current_ && envelope_) ScrollTo(current_->time * fps_, current_->values[0] * envelope_->displayScale);
}

// Keeps the frame within the fully visible frames and the value within the visible values,
// moving the view as little as it can.
void EnvelopeEditor::ScrollTo(double frame, double shown) {
    const double w = curve_.Width();
    const double h = curve_.Height();
    const double lastFrame = w / sx_ - offX_ - 3.0 / sx_;
    if (frame > lastFrame) offX_ -= frame - lastFrame;
    if (frame < -offX_) offX_ = -frame;
    const double highest = h / sy_ - offY_ - 4.0 / sy_;
    if (shown > highest) offY_ -= shown - highest;
    if (shown < -offY_) offY_ = -shown;
}

// Keys and the selection -------------------------------------------------------------------

double EnvelopeEditor::FrameOf(double time) const { return std::trunc(fps_ * time + 0.5); }

bool EnvelopeEditor::IsSelected(const EnvelopeKey* key) const {
    return std::ranges::any_of(selection_, [key](const SelectionRecord& record) { return record.key == key; });
}

// With the range key held, every key from the current one to this one; with the toggle key
// alone, this key in or out; otherwise this key alone, unless it already is selected.
void EnvelopeEditor::SelectKey(EnvelopeKey* key) {
    if (RangeKeyHeld()) {
        SelectRange(key);
        return;
    }
    const bool selected = IsSelected(key);
    current_ = key;
    if (ToggleKeyHeld()) {
        if (selected) RemoveFromSelection(key);
        else AddToSelection(key);
        return;
    }
    if (selected) return;
    ClearSelection();
    AddToSelection(key);
}

void EnvelopeEditor::SelectRange(EnvelopeKey* key) {
    ClearSelection();
    if (current_ == nullptr) {
        current_ = key;
        AddToSelection(key);
        return;
    }
    const auto keys = envelope_->Keys();
    const auto indexOf = [&](const EnvelopeKey* k) {
        return std::ranges::find_if(keys, [k](const auto& owned) { return owned.get() == k; }) - keys.begin();
    };
    const ptrdiff_t to = indexOf(key);
    const ptrdiff_t step = current_->time >= key->time ? -1 : 1;
    for (ptrdiff_t i = indexOf(current_); i >= 0 && i < static_cast<ptrdiff_t>(keys.size()); i += step) {
        AddToSelection(keys[i].get());
        if (i == to) break;
    }
    current_ = key;
}

void EnvelopeEditor::ClearSelection() {
    selection_.clear();
    mode_ = TcbMode::None;
    HideFieldValues(true);
}

void EnvelopeEditor::AddToSelection(EnvelopeKey* key) {
    const bool wasEmpty = selection_.empty();
    selection_.push_back({key, key->time, key->values[0]});
    if (wasEmpty) HideFieldValues(false);
}

void EnvelopeEditor::RemoveFromSelection(const EnvelopeKey* key) {
    std::erase_if(selection_, [key](const SelectionRecord& record) { return record.key == key; });
    if (selection_.empty()) HideFieldValues(true);
}

void EnvelopeEditor::RefreshSelection() {
    for (SelectionRecord& record : selection_) {
        record.time = record.key->time;
        record.value = record.key->values[0];
    }
}

void EnvelopeEditor::HideFieldValues(bool hidden) {
    for (UnitField* field : {currentField_, valueField_}) {
        const uint32_t flags = field->Flags() & ~UnitFieldFlags::ValueHidden;
        field->SetFlags(hidden ? flags | UnitFieldFlags::ValueHidden : flags);
        field->SetValue(0.0);
    }
}

// Before keys go: nothing may refer to them any more, the drag included.
void EnvelopeEditor::ForgetKeys() {
    EndDrag();
    ClearSelection();
    current_ = nullptr;
}

void EnvelopeEditor::EndDrag() {
    if (drag_ == KeyDrag::None) return;
    drag_ = KeyDrag::None;
    ReleaseCapture();
}

// A key on a frame that a key already occupies is not made.
EnvelopeKey* EnvelopeEditor::NewKey(double time, double value) {
    const double frame = FrameOf(time);
    for (const auto& key : envelope_->Keys())
        if (FrameOf(key->time) == frame) return nullptr;
    auto key = std::make_unique<EnvelopeKey>(1);
    key->time = time;
    key->values[0] = value;
    return envelope_->InsertKey(std::move(key));
}

EnvelopeEditor::CurvePoint EnvelopeEditor::ToCurve(Point point) const {
    const double frame = std::trunc((point.x - curve_.left) / sx_ - offX_ + 0.5);
    const double shown = (curve_.bottom - point.y) / sy_ - offY_;
    return {frame / fps_, shown / envelope_->displayScale};
}

// The nearest key within 10 pixels in time and in value; the earlier one on a tie.
EnvelopeKey* EnvelopeEditor::KeyUnder(CurvePoint at) const {
    const double dv = kPickPixels / (sy_ * envelope_->displayScale);
    const double dt = kPickPixels / (fps_ * sx_);
    EnvelopeKey* nearest = nullptr;
    double best = 0.0;
    for (const auto& key : envelope_->Keys()) {
        const double timeOff = std::fabs(at.time - key->time);
        const double valueOff = std::fabs(at.value - key->values[0]);
        if (timeOff >= dt || valueOff >= dv) continue;
        if (nearest == nullptr || timeOff + valueOff < best) {
            nearest = key.get();
            best = timeOff + valueOff;
        }
    }
    return nearest;
}

double EnvelopeEditor::Clamped(double value) const {
    if (value < envelope_->minimum) return envelope_->minimum;
    if (value > envelope_->maximum) return envelope_->maximum;
    return value;
}

void EnvelopeEditor::StepKey(int32_t direction) {
    EnvelopeKey* key = envelope_ ? NeighbourKey(*envelope_, current_, direction) : nullptr;
    if (key == nullptr) return;
    SelectKey(key);
    ScrollToCurrent();
    RequestDraw();
}

void EnvelopeEditor::DeleteSelection() {
    if (envelope_ == nullptr) return;
    EndDrag();
    for (const SelectionRecord& record : selection_) {
        if (record.key == current_) current_ = nullptr;
        envelope_->RemoveKey(record.key);
    }
    ClearSelection();
}

// The mouse -------------------------------------------------------------------------------

void EnvelopeEditor::OnPress(Point point) {
    if (!curve_.Contains(point)) {
        ClearSelection();
        current_ = nullptr;
        RequestDraw();
        return;
    }
    if (envelope_ == nullptr) return;
    CurvePoint at = ToCurve(point);
    at.value = Clamped(at.value);
    last_ = point;
    if (EnvelopeKey* key = KeyUnder(at)) {
        SelectKey(key);
        RequestDraw();
        if (current_ == nullptr) return;
        SetCapture();
        drag_ = KeyDrag::Undecided;
        startTime_ = current_->time;
        startValue_ = current_->values[0];
        press_ = point;
        return;
    }
    if (mode_ != TcbMode::None && current_) {
        SetCapture();
        drag_ = KeyDrag::Tcb;
        return;
    }
    if (EnvelopeKey* key = NewKey(at.time, at.value)) SelectKey(key);
    RequestDraw();
}

void EnvelopeEditor::OnRelease() {
    if (drag_ == KeyDrag::None) return;
    EndDrag();
    RefreshSelection();
}

void EnvelopeEditor::OnDrag(Point point) {
    if (drag_ == KeyDrag::None || envelope_ == nullptr) return;
    if (mode_ != TcbMode::None) {
        if (double* parameter = TcbParameter(current_, mode_)) *parameter += (point.x - last_.x) * kTcbPerPixel;
        last_ = point;
        RequestDraw();
        return;
    }
    if (drag_ == KeyDrag::Undecided) DecideDrag(point);
    if (drag_ == KeyDrag::Value) {
        const double g = (press_.y - point.y) / sy_ / envelope_->displayScale + startValue_;
        MoveValues(Clamped(g), startValue_);
    } else if (drag_ == KeyDrag::Time) {
        // Rounded down from half a frame on both sides: truncating would take a frame off
        // every move to the left.
        MoveTimes(std::floor((point.x - press_.x) / sx_ + 0.5) / fps_ + startTime_, startTime_);
    } else {
        return;
    }
    ScrollToCurrent();
    RequestDraw();
}

// Once the mouse has gone far enough: time when it went more sideways than up or down,
// value otherwise (a move at 45 degrees included).
void EnvelopeEditor::DecideDrag(Point point) {
    const int32_t dx = std::abs(point.x - press_.x);
    const int32_t dy = std::abs(point.y - press_.y);
    if (dx < kDragThreshold && dy < kDragThreshold) return;
    drag_ = dy < dx ? KeyDrag::Time : KeyDrag::Value;
}

// Every selected key by the current key's change from startValue to g.
void EnvelopeEditor::MoveValues(double g, double startValue) {
    for (const SelectionRecord& record : selection_) record.key->values[0] = Clamped(g - startValue + record.value);
}

// Every selected key by the current key's change from startTime to g, never before 0 and
// never onto a frame that a key holds: such a key stays where it is.
void EnvelopeEditor::MoveTimes(double g, double startTime) {
    const double delta = std::max(g, 0.0) - startTime;
    for (const SelectionRecord& record : selection_) {
        const double t = std::max(record.time + delta, 0.0);
        const double frame = FrameOf(t);
        const EnvelopeKey* before = envelope_->LastKeyAtOrBefore(t);
        const EnvelopeKey* after = envelope_->FirstKeyAtOrAfter(t);
        if ((before && FrameOf(before->time) == frame) || (after && FrameOf(after->time) == frame)) continue;
        MoveKeyTo(record.key, t);
    }
}

// No key holds the time (its frame is free), so the key goes back in.
void EnvelopeEditor::MoveKeyTo(EnvelopeKey* key, double time) {
    std::unique_ptr<EnvelopeKey> taken = envelope_->TakeKey(key);
    assert(taken != nullptr && "a selected key is a key of the envelope");
    taken->time = time;
    [[maybe_unused]] const EnvelopeKey* back = envelope_->InsertKey(std::move(taken));
    assert(back == key);
}

// Buttons and fields ------------------------------------------------------------------------

void EnvelopeEditor::ApplyLinear() {
    const int32_t spline = linear_->IsPressed() ? 0 : 1;
    for (const SelectionRecord& record : selection_) record.key->spline = spline;
    RequestDraw();
}

void EnvelopeEditor::OnValueField() {
    if (envelope_ == nullptr) return;
    envelope_->displayScale = valueField_->DisplayScale();
    if (current_) {
        startValue_ = current_->values[0];
        MoveValues(valueField_->Value(), startValue_);
    }
    ScrollToCurrent();
    RefreshSelection();
    RequestDraw();
}

void EnvelopeEditor::OnCurrentField() {
    if (envelope_ == nullptr) return;
    const double t = currentField_->Value() / fps_;
    if (!selection_.empty() && current_) {
        startTime_ = current_->time;
        MoveTimes(t, startTime_);
        RefreshSelection();
    } else if (EnvelopeKey* key = NewKey(t, valueField_->Value())) {
        SelectKey(key);
    }
    ScrollToCurrent();
    RequestDraw();
}

// Clear, Load, Save -------------------------------------------------------------------------

void EnvelopeEditor::Clear() {
    if (envelope_) {
        ForgetKeys();
        envelope_->ClearKeys();
        current_ = envelope_->InsertKey(std::make_unique<EnvelopeKey>(1));
        HideFieldValues(false);
        RequestDraw();
    }
    ShowEndBehavior(EnvelopeEndBehavior::Stop);
    OnEndChoice();
}

// The envelope reads the file only when the whole of it is a valid envelope of its channel
// count; otherwise the keys stay and the user hears why.
void EnvelopeEditor::Load() {
    if (envelope_ == nullptr) return;
    const std::optional<std::string> path = AskForFileToLoad("Load Envelope");
    if (!path) return;
    FileHandle file = OpenEnvelopeFile(*path, "rb", "loaded from");
    if (file == nullptr) return;
    if (const EnvelopeFileStatus status = envelope_->Load(file.get()); status != EnvelopeFileStatus::kOk) {
        ReportFileFailure("loaded from", *path, DescribeEnvelopeFileStatus(status));
        return;
    }
    ForgetKeys();
    ShowEndBehavior(envelope_->endBehavior);
    Fit();
    RequestDraw();
}

void EnvelopeEditor::Save() {
    if (envelope_ == nullptr) return;
    const std::optional<std::string> path = AskForFileToSave("Save Envelope", "File already exists");
    if (!path) return;
    FileHandle file = OpenEnvelopeFile(*path, "wb", "saved to");
    if (file == nullptr) return;
    if (const EnvelopeFileStatus status = envelope_->Save(file.get()); status != EnvelopeFileStatus::kOk) {
        ReportFileFailure("saved to", *path, DescribeEnvelopeFileStatus(status));
        return;
    }
    CloseWrittenFile(std::move(file), *path);
}
