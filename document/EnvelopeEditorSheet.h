#pragma once

#include <memory>

#include "document/EditorPage.h"
#include "document/EnvelopeEditor.h"
#include "engine/Envelope.h"

class Parameter;

// The "Envelope Editor Sheet" page: the envelope editor on the envelope of a numeric
// property, counting 30 frames per second, with a copy of the envelope as it was when the
// page was bound. The parameter is not owned.
class EnvelopeEditorSheet : public EditorPage {
public:
    explicit EnvelopeEditorSheet(Control* parent);

    // Edits the parameter's envelope (none when the parameter has none), backed up now.
    virtual void Bind(Parameter* parameter);
    // The edits stay; the sheet hears the parameter's address.
    void OnOK() override;
    // The envelope becomes the backup again, once: a second Cancel finds no backup.
    void OnCancel() override;
    void Unbind() override;

    EnvelopeEditor& Editor() { return *editor_; }
    Parameter* BoundParameter() const { return parameter_; }
    bool HasBackup() const { return backup_ != nullptr; }

protected:
    Control* PageEditor() const override { return editor_; }

private:
    Parameter* parameter_ = nullptr;
    std::unique_ptr<Envelope> backup_;
    EnvelopeEditor* editor_;  // a child: the control tree owns it
};
