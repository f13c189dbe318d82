/*
 * Hands a parameter's envelope to a child editor and settles the outcome when the page ends. Bind
 * copies the envelope before any edit; OK drops the copy, Cancel assigns it back, and Unbind drops
 * it without restoring anything. Whichever way the page ends, the copy goes.
 */
#include "document/EnvelopeEditorSheet.h"

#include "engine/Parameter.h"

namespace {

// The page counts frames at this rate, whatever the scene's.
constexpr double kPageFramesPerSecond = 30.0;

}  // namespace

EnvelopeEditorSheet::EnvelopeEditorSheet(Control* parent)
    : EditorPage(parent), editor_(new EnvelopeEditor(this, kPageFramesPerSecond)) {}

void EnvelopeEditorSheet::Bind(Parameter* parameter) {
    parameter_ = parameter;
    Envelope* envelope = parameter ? parameter->EnvelopeSource() : nullptr;
    editor_->SetEnvelope(envelope);
    backup_ = envelope ? std::make_unique<Envelope>(*envelope) : nullptr;
}

void EnvelopeEditorSheet::OnOK() {
    backup_.reset();
    if (ParentControl() == nullptr) return;
    editor_->SetEnvelope(nullptr);
    // The member is cleared before ReportAndClose runs, so the address travels in a local and
    // BoundParameter already answers null by then.
    Parameter* parameter = parameter_;
    parameter_ = nullptr;
    ReportAndClose(parameter);
}

void EnvelopeEditorSheet::OnCancel() {
    Envelope* envelope = parameter_ ? parameter_->EnvelopeSource() : nullptr;
    if (backup_ && envelope) {
        editor_->SetEnvelope(nullptr);  // it lets go of the keys the backup replaces
        envelope->Assign(*backup_);
    }
    backup_.reset();
    parameter_ = nullptr;
    PostClose(ParentControl());
}

void EnvelopeEditorSheet::Unbind() {
    editor_->SetEnvelope(nullptr);
    backup_.reset();
    parameter_ = nullptr;
}
