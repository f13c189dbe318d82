/*
 * Edits two envelopes through one current key, which lives in the envelope that edited_ points at.
 * A press, a key step or a deletion chooses that key; the picker, the time field, the Linear
 * button and drags then write straight into it, and the refresh methods copy the state to the
 * labels and the strip. The key is held by a plain pointer into its envelope, so code that
 * replaces or clears keys must also reset current_ and end a running drag.
 */
#include "document/ColorEnvelopeEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/EditorImages.h"
#include "formats/CLocaleText.h"
#include "platform/PanelInput.h"
#include "ui/Palette.h"

namespace {

constexpr double kDefaultEnd = 5.0;  // seconds
// Shortest range a view shows: Zoom stops here, and Fit on keys all at one time shows it.
constexpr double kShortestRange = 0.1;
constexpr double kPickPixels = 5.0;
// A drag of 50 pixels changes the parameter by 0.5.
constexpr double kTcbPerPixel = 0.01;
// A drag of 100 pixels pans by half the shown range, whatever the zoom.
constexpr double kPanPerPixel = 0.005;  // of the range
constexpr double kZoomPerPixel = 0.05;  // seconds
constexpr double kTimeDragStep = 0.001;

// A channel value as the byte the picker shows.
int32_t ByteOf(double value) { return static_cast<int32_t>(std::clamp(value, 0.0, 255.0)); }

// The comparison is exact: two keys may lie as close together as doubles allow, but a move never
// puts one on another's time.
bool HasKeyAt(const Envelope& envelope, double time) {
    return std::ranges::any_of(envelope.Keys(), [time](const auto& key) { return key->time == time; });
}

}  // namespace

ColorEnvelopeEditor::ColorEnvelopeEditor(Control* parent)
    : EnvelopeEditorBase(parent),
      strip_(new ColorRampView(this, KeyMarks::Shown)),
      picker_(new ColorPicker(this, AlphaField::Present)),
      startLabel_(new TextLabel(this, "", Palette::Text)),
      endLabel_(new TextLabel(this, "", Palette::Text)),
      currentLabel_(new TextLabel(this, "Current", Palette::Text)),
      statusLabel_(new TextLabel(this, "", Palette::Text)),
      colourLabel_(new TextLabel(this, "C", Palette::Text)),
      alphaLabel_(new TextLabel(this, "A", Palette::Text)),
      timeField_(new UnitDragField(this, "")),
      previous_(MakeKeyButton(PreviousKeyImage())),
      next_(MakeKeyButton(NextKeyImage())),
      linear_(MakeLinearButton()) {
    SetNoErase(true);
    timeField_->SetDragSteps(0.0, kTimeDragStep);
    RefreshStrip();
}

// Messages -------------------------------------------------------------------------------

int32_t ColorEnvelopeEditor::Handle(const Message& message) {
    // A message that the base handles never reaches the switch below.
    if (const int32_t count = EnvelopeEditorBase::Handle(message)) return count;
    switch (message.id) {
    case MsgMouseMove: OnDrag(*message.DataAs<const Point>()); return 1;
    case MsgPrimaryPress: OnPress(*message.DataAs<const Point>()); return 1;
    case MsgPrimaryRelease: OnRelease(); return 1;
    case MsgHiddenChanged: OnHidden(message.param != 0); return 1;
    case MsgResized: Layout(*message.ParamAs<const Size>()); return 1;
    case MsgNotify: return HandleNotification(message);
    default: return 0;
    }
}

// Returns 1 for a notification it used and 0 for others, including clicks of buttons it does not
// know.
int32_t ColorEnvelopeEditor::HandleNotification(const Message& message) {
    const MessageNode* sender = NotificationSender(message);
    if (message.data == MsgColorChanged && sender == picker_) {
        OnPickerChanged();
    } else if (message.data == MsgButtonClicked) {
        if (sender == linear_) ApplyLinear();
        else if (sender == next_) NextKey();
        else if (sender == previous_) PreviousKey();
        else return 0;
    } else if (message.data == MsgUnitValueChanged && (sender == timeField_ || sender == timeField_->GetUnitField())) {
        OnTimeField();
    } else {
        return 0;
    }
    return 1;
}

// These keys only choose what the next drag changes; the strip refresh brings the status text up
// to date. Without a current key, they go to the base like the rest.
bool ColorEnvelopeEditor::OnKeyDown(int32_t key) {
    if (current_ == nullptr) return EnvelopeEditorBase::OnKeyDown(key);
    switch (key) {
    case 'B':
    case 'b': tcb_ = Toggled(tcb_, TcbMode::Bias); break;
    case 'C':
    case 'c': tcb_ = Toggled(tcb_, TcbMode::Continuity); break;
    case 'T':
    case 't': tcb_ = Toggled(tcb_, TcbMode::Tension); break;
    case kKeyDelete: DeleteCurrentKey(); return true;
    default: return EnvelopeEditorBase::OnKeyDown(key);
    }
    RefreshStrip();
    return true;
}

void ColorEnvelopeEditor::OnHidden(bool hidden) {
    if (hidden) tcb_ = TcbMode::None;
}

// Binding and refreshing ------------------------------------------------------------------

void ColorEnvelopeEditor::SetColorEnvelope(Envelope* envelope) {
    // Releases the mouse capture too, which a drag on the old envelope may still hold.
    EndDrag();
    colour_ = envelope;
    edited_ = envelope;
    mode_ = ColorEditMode::Colour;
    // The old key belongs to the envelope that was just replaced.
    current_ = nullptr;
    RefreshBoth();
}

void ColorEnvelopeEditor::SetAlphaEnvelope(Envelope* envelope) {
    EndDrag();
    alpha_ = envelope;
    // In colour mode the current key lies in the colour envelope, so a new alpha envelope leaves
    // it alone.
    if (mode_ == ColorEditMode::Alpha) {
        edited_ = envelope;
        current_ = nullptr;
    }
    RefreshBoth();
}

void ColorEnvelopeEditor::RefreshLabels() {
    startLabel_->SetText(FormatInCLocale("%f %s", start_, unitText_.c_str()).Text());
    endLabel_->SetText(FormatInCLocale("%f %s", end_, unitText_.c_str()).Text());
    // Must follow the two SetText calls, because the labels are sized by their texts.
    PlaceTimeLabels();
    timeField_->GetUnitField()->SetValue(currentTime_);
    // Spline 0 marks a linear key, the same value that ApplyLinear writes for a pressed button.
    linear_->SetPressed(current_ != nullptr && current_->spline == 0);
}

// Hands over the whole state each time, since the envelopes, the key pointer and the range can
// each have changed.
void ColorEnvelopeEditor::RefreshStrip() {
    strip_->SetEnvelopes(colour_, alpha_);
    strip_->SetSelectedKey(current_);
    strip_->SetRange(start_, end_);
    statusLabel_->SetText(TcbText(current_, tcb_).c_str());
    strip_->Invalidate();
    strip_->RequestRedraw();
}

void ColorEnvelopeEditor::RefreshBoth() {
    RefreshLabels();
    RefreshStrip();
}

// Layout ---------------------------------------------------------------------------------

void ColorEnvelopeEditor::Layout(Size size) {
    EnvelopeEditorBase::Layout(size);
    const int32_t w = size.width;
    const int32_t h = size.height;
    // The bottom row is laid out from this width, with rects given as left, right, top, bottom.
    // For a width of 40, the previous button spans 43 to 63, the next button 64 to 84 and the time
    // field 86 to 166.
    const int32_t c = TextWidth("Current");
    currentLabel_->SetRect({1, c + 2, h - 21, h - 4});
    previous_->SetRect({c + 3, c + 23, h - 21, h - 4});
    next_->SetRect({c + 24, c + 44, h - 21, h - 4});
    timeField_->SetRect({c + 46, c + 126, h - 21, h - 4});
    linear_->SetRect({w - 15 - TextWidth("Linear"), w - 1, h - 21, h - 4});
    colourLabel_->SetRect({1, 15, 40, 56});
    alphaLabel_->SetRect({1, 15, 56, 72});
    strip_->SetRect({16, w - 1, 42, 72});
    // The picker gets all the height between the time labels and the bottom row.
    picker_->SetRect({0, w - 1, 92, h - 23});
    PlaceTimeLabels();
    RefreshStrip();
}

// The start label, the status beside it and the end label at the right follow their texts.
void ColorEnvelopeEditor::PlaceTimeLabels() {
    const int32_t startRight = 17 + TextWidth(startLabel_->Text().c_str());
    startLabel_->SetRect({16, startRight, 74, 90});
    // The width is that of a long sample text, so the label need not be placed again when the
    // status changes.
    statusLabel_->SetRect({startRight + 10, startRight + 10 + TextWidth("Continuity = 1.0000000"), 74, 90});
    const int32_t right = Width() - 2;
    endLabel_->SetRect({right - TextWidth(endLabel_->Text().c_str()), right, 74, 90});
}

// The view -------------------------------------------------------------------------------

double ColorEnvelopeEditor::PixelTime() { return (end_ - start_) / strip_->Width(); }

int32_t ColorEnvelopeEditor::TimeToX(double time) {
    return strip_->Left() + static_cast<int32_t>(std::lround((time - start_) / PixelTime()));
}

int32_t ColorEnvelopeEditor::ColourRow() { return strip_->Top() + strip_->Height() / 4; }

// The middle of the lower half: for a top of 42 and a height of 30 this is 42 + 15 + 7 = 64, and
// ColourRow gives 49.
int32_t ColorEnvelopeEditor::AlphaRow() { return strip_->Top() + strip_->Height() / 2 + strip_->Height() / 4; }

// Keys all at one time, or at 0, would leave no range to show: the range keeps the shortest
// span that Zoom leaves.
void ColorEnvelopeEditor::Fit() {
    start_ = 0.0;
    end_ = kDefaultEnd;
    // The default range stands unless both envelopes are bound and at least one has a key.
    // Otherwise the later of the two last keys sets the end: 2.0 and 3.5 give 3.5. Reading only
    // the last key relies on the lists being in time order.
    if (colour_ && alpha_ && (!colour_->Keys().empty() || !alpha_->Keys().empty())) {
        end_ = 0.0;
        for (const Envelope* envelope : {colour_, alpha_})
            if (!envelope->Keys().empty()) end_ = std::max(end_, envelope->Keys().back()->time);
        end_ = std::max(end_, start_ + kShortestRange);
    }
    RefreshBoth();
}

void ColorEnvelopeEditor::Pan(int32_t dx, int32_t) {
    // A positive dx shows earlier times. From a range of 1 to 6, dx 20 gives c = 0.5 and a range
    // of 0.5 to 5.5.
    const double c = dx * (end_ - start_) * kPanPerPixel;
    if (start_ - c >= 0.0) {
        start_ -= c;
        end_ -= c;
    } else {
        // The view stops at time 0 and keeps its span: 1 to 6 becomes 0 to 5. The end must be
        // moved first, while start_ still holds the old value.
        end_ -= start_;
        start_ = 0.0;
    }
    RefreshBoth();
}

void ColorEnvelopeEditor::Zoom(int32_t dx, int32_t) {
    // Only the end moves: 20 pixels add one second, and a drag the other way stops 0.1 seconds
    // after the start.
    end_ = std::max(end_ + dx * kZoomPerPixel, start_ + kShortestRange);
    RefreshBoth();
}

// One choice serves both envelopes, so colour and alpha end in the same way.
void ColorEnvelopeEditor::OnEndChoice() {
    const std::optional<EnvelopeEndBehavior> behavior = ChosenEndBehavior();
    if (!behavior) return;
    for (Envelope* envelope : {colour_, alpha_})
        if (envelope) envelope->endBehavior = *behavior;
    RefreshStrip();
}

// The mouse -------------------------------------------------------------------------------

void ColorEnvelopeEditor::OnPress(Point point) {
    lastX_ = point.x;
    // A press off the strip leaves this false, so the moves that follow it do nothing in OnDrag.
    pressedOnStrip_ = false;
    if (!PickEnvelope(point)) {
        RefreshBoth();
        return;
    }
    // Capture and flag go together: EndDrag releases the capture only when the flag is set.
    SetCapture();
    pressedOnStrip_ = true;
    // The reverse of TimeToX: pixels from the strip's left edge back to a time.
    if (edited_) PickKeyAt(start_ + PixelTime() * (point.x - strip_->Left()));
    RefreshBoth();
}

// The upper half of the strip edits the colour, the lower half the alpha; false off the
// strip.
bool ColorEnvelopeEditor::PickEnvelope(Point point) {
    const Rect strip = strip_->GetRect();
    const int32_t m = strip.Height() / 2;
    if (point.x < strip.left || point.x > strip.right) return false;
    // The halves share their middle row: with a top of 42 and a bottom of 72, y 57 fits both
    // tests, and the colour wins because it is tested first.
    if (strip.top <= point.y && point.y <= strip.bottom - m) {
        mode_ = ColorEditMode::Colour;
        edited_ = colour_;
    } else if (strip.top + m <= point.y && point.y <= strip.bottom) {
        mode_ = ColorEditMode::Alpha;
        edited_ = alpha_;
    } else {
        return false;
    }
    return true;
}

// The nearest key within 5 pixels becomes current, or a new key with the picker's colour or
// alpha.
void ColorEnvelopeEditor::PickKeyAt(double time) {
    // The reach is fixed in pixels, so it shrinks in time as the view zooms in. At 0.01 seconds a
    // pixel, a press at 2.0 searches 1.95 to 2.05.
    const double reach = kPickPixels * PixelTime();
    current_ = edited_->NearestKeyInRange(time - reach, time + reach);
    if (current_) {
        ShowKeyInPicker();
        currentTime_ = current_->time;
        return;
    }
    auto key = std::make_unique<EnvelopeKey>(edited_->Channels());
    key->time = time;
    // The size check keeps the three writes inside the key's values if the envelope has fewer
    // channels.
    if (mode_ == ColorEditMode::Colour && key->values.size() >= 3) {
        key->values[0] = picker_->Red();
        key->values[1] = picker_->Green();
        key->values[2] = picker_->Blue();
    } else {
        key->values[0] = picker_->Alpha();
    }
    // The envelope takes ownership and the local pointer is empty afterwards, so the current key
    // comes from the return value.
    current_ = edited_->InsertKey(std::move(key));
    currentTime_ = time;
}

// Needs a current key; the callers set current_ first. Values are clamped and cut to whole
// numbers, so 300 shows as 255 and 127.9 as 127.
void ColorEnvelopeEditor::ShowKeyInPicker() {
    const std::vector<double>& values = current_->values;
    if (mode_ == ColorEditMode::Colour && values.size() >= 3)
        picker_->SetColor(PackRGB(ByteOf(values[0]), ByteOf(values[1]), ByteOf(values[2])));
    else
        picker_->SetAlpha(ByteOf(values[0]));
}

void ColorEnvelopeEditor::OnRelease() { EndDrag(); }

// Does nothing without a held press, so code that is about to change keys can call it at any time.
void ColorEnvelopeEditor::EndDrag() {
    if (!pressedOnStrip_) return;
    pressedOnStrip_ = false;
    ReleaseCapture();
}

void ColorEnvelopeEditor::OnDrag(Point point) {
    if (!pressedOnStrip_ || current_ == nullptr || edited_ == nullptr) return;
    // The distance since the last move, not since the press, because each move is applied to the
    // key at once.
    const int32_t dx = point.x - lastX_;
    if (double* parameter = TcbParameter(current_, tcb_)) {
        *parameter += dx * kTcbPerPixel;
    } else {
        // The clamp keeps the dragged key inside the shown range. At 0.01 seconds a pixel, 30
        // pixels move it by 0.3 seconds.
        MoveCurrentKeyTo(std::clamp(current_->time + dx * PixelTime(), start_, end_));
        RefreshLabels();
    }
    lastX_ = point.x;
    RefreshStrip();
}

// A time that another key holds leaves the key where it is.
void ColorEnvelopeEditor::MoveCurrentKeyTo(double time) {
    time = std::max(time, 0.0);
    if (time != current_->time && !HasKeyAt(*edited_, time)) {
        // The key leaves the list while its time changes and is inserted again, so that it lands
        // at its new place in time order.
        std::unique_ptr<EnvelopeKey> key = edited_->TakeKey(current_);
        key->time = time;
        current_ = edited_->InsertKey(std::move(key));
    }
    // Read back from the key, so a refused move leaves the key's old time here.
    currentTime_ = current_->time;
}

// Keys, picker and fields -----------------------------------------------------------------

void ColorEnvelopeEditor::OnPickerChanged() {
    // Without a current key nothing is written; the picker's colour then serves the next key that
    // a press creates. With one, only the part that belongs to the edited envelope is taken: an
    // alpha change does not touch a colour key.
    if (current_) {
        if (mode_ == ColorEditMode::Colour && current_->values.size() >= 3) {
            current_->values[0] = picker_->Red();
            current_->values[1] = picker_->Green();
            current_->values[2] = picker_->Blue();
        } else {
            current_->values[0] = picker_->Alpha();
        }
    }
    RefreshStrip();
}

void ColorEnvelopeEditor::ApplyLinear() {
    if (current_) current_->spline = linear_->IsPressed() ? 0 : 1;
    RefreshStrip();
}

void ColorEnvelopeEditor::OnTimeField() {
    if (edited_ == nullptr) return;
    currentTime_ = timeField_->GetUnitField()->Value();
    // A negative entry is corrected in the field as well, so the field and the key agree on 0.
    if (currentTime_ < 0.0) {
        currentTime_ = 0.0;
        timeField_->GetUnitField()->SetValue(0.0);
    }
    // Without a current key, the entry changes only the remembered time.
    if (current_) MoveCurrentKeyTo(currentTime_);
    RefreshStrip();
}

void ColorEnvelopeEditor::NextKey() { StepKey(1); }

void ColorEnvelopeEditor::PreviousKey() { StepKey(-1); }

// The key after (or before) the current one; the first (or last) without a current key.
void ColorEnvelopeEditor::StepKey(int32_t direction) {
    if (edited_ == nullptr) {
        currentTime_ = 0.0;
        current_ = nullptr;
        return;
    }
    // When there is no neighbour to step to, the current key and the view stay as they are.
    if (EnvelopeKey* key = NeighbourKey(*edited_, current_, direction)) StepTo(key);
}

void ColorEnvelopeEditor::StepTo(EnvelopeKey* key) {
    // Must come first, because ShowKeyInPicker reads the current key.
    current_ = key;
    ShowKeyInPicker();
    currentTime_ = key->time;
    RefreshBoth();
}

// The key that takes the deleted one's place in the list becomes current: the next one, or
// the one before when the last went. A drag of the deleted key ends with it.
void ColorEnvelopeEditor::DeleteCurrentKey() {
    // Without an edited envelope the empty span makes the search fail, and the method returns
    // before it touches anything.
    const auto keys = edited_ ? edited_->Keys() : std::span<const std::unique_ptr<EnvelopeKey>>{};
    const auto at = std::ranges::find_if(keys, [this](const auto& key) { return key.get() == current_; });
    if (at == keys.end()) return;
    // Taken before the removal, after which the iterator and the span must not be used.
    const auto index = static_cast<size_t>(at - keys.begin());
    EndDrag();
    edited_->RemoveKey(current_);
    const auto left = edited_->Keys();
    // Of three keys, deleting index 1 selects the old third key, now at index 1; deleting index 2
    // finds only two left and selects index 1. Deleting the only key leaves none current.
    current_ = index < left.size() ? left[index].get() : index > 0 && !left.empty() ? left[index - 1].get() : nullptr;
    if (current_) {
        ShowKeyInPicker();
        currentTime_ = current_->time;
    }
    RefreshBoth();
}

// Clear, Load, Save -------------------------------------------------------------------------

void ColorEnvelopeEditor::Clear() {
    EndDrag();
    for (Envelope* envelope : {colour_, alpha_})
        if (envelope) envelope->ClearKeys();
    start_ = 0.0;
    end_ = kDefaultEnd;
    currentTime_ = 0.0;
    current_ = nullptr;
    tcb_ = TcbMode::None;
    edited_ = colour_;
    mode_ = ColorEditMode::Colour;
    // The choice is shown first, because OnEndChoice takes it from there and writes it to both
    // envelopes.
    ShowEndBehavior(EnvelopeEndBehavior::Stop);
    OnEndChoice();
    RefreshBoth();
}

// Both envelopes are read into copies first: they take the file only when it holds two
// valid envelopes, the colour first.
void ColorEnvelopeEditor::Load() {
    if (colour_ == nullptr || alpha_ == nullptr) return;
    const std::optional<std::string> path = AskForFileToLoad("Load Color Envelope");
    if (!path) return;
    FileHandle file = OpenEnvelopeFile(*path, "rb", "loaded from");
    if (file == nullptr) return;
    Envelope colour(*colour_);
    Envelope alpha(*alpha_);
    EnvelopeFileStatus status = colour.Load(file.get());
    // The alpha is read from where the colour ended in the same file, so a failed colour leaves no
    // place to read it from.
    if (status == EnvelopeFileStatus::kOk) status = alpha.Load(file.get());
    if (status != EnvelopeFileStatus::kOk) {
        ReportFileFailure("loaded from", *path, DescribeEnvelopeFileStatus(status));
        return;
    }
    // From here on the load cannot be refused; the drag and the current key refer to keys that are
    // about to be replaced.
    EndDrag();
    colour_->Assign(colour);
    alpha_->Assign(alpha);
    current_ = nullptr;
    RefreshBoth();
}

void ColorEnvelopeEditor::Save() {
    if (colour_ == nullptr || alpha_ == nullptr) return;
    const std::optional<std::string> path = AskForFileToSave("Save Color Envelope", "File already there");
    if (!path) return;
    FileHandle file = OpenEnvelopeFile(*path, "wb", "saved to");
    if (file == nullptr) return;
    // Colour first, then alpha, into one file: the order in which Load reads them. A failure with
    // the colour skips the alpha.
    EnvelopeFileStatus status = colour_->Save(file.get());
    if (status == EnvelopeFileStatus::kOk) status = alpha_->Save(file.get());
    if (status != EnvelopeFileStatus::kOk) {
        ReportFileFailure("saved to", *path, DescribeEnvelopeFileStatus(status));
        return;
    }
    CloseWrittenFile(std::move(file), *path);
}
