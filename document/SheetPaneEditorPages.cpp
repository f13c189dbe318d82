// The sheet pane's editor pages: the envelope page and the two colour pages, each a sheet of
// one cell that holds its page editor and stands in for the current item sheet while open.

#include "document/ChangeFlags.h"
#include "document/ColorEditorSheet.h"
#include "document/ColorField.h"
#include "document/EnvelopeEditorSheet.h"
#include "document/ParameterField.h"
#include "document/PropertySheet.h"
#include "document/SheetPane.h"
#include "document/TreeDocument.h"
#include "ui/SheetBook.h"
#include "ui/UnitField.h"

namespace {

PropertySheet* PageOf(EditorPage* editor) { return static_cast<PropertySheet*>(editor->ParentControl()); }

}  // namespace

void SheetPane::BuildEditorPages() {
    PropertySheet* envelopePage = MakePage("Envelope Editor Sheet");
    envelopeEditor_ = new EnvelopeEditorSheet(envelopePage);
    envelopePage->SetTreeCellAt(0, 0, envelopeEditor_);
    PropertySheet* singleColorPage = MakePage("Single Color Editor Sheet");
    singleColorEditor_ = new ColorEditorSheet(singleColorPage);
    singleColorPage->SetTreeCellAt(0, 0, singleColorEditor_);
    PropertySheet* colorEnvelopePage = MakePage("Color Envelope Editor Sheet");
    colorEnvelopeEditor_ = new ColorEditorSheet(colorEnvelopePage);
    colorEnvelopePage->SetTreeCellAt(0, 0, colorEnvelopeEditor_);
}

// One untitled column and one row that fill the page, nothing to resize or scroll.
PropertySheet* SheetPane::MakePage(const char* title) {
    auto* page = new PropertySheet(book_);
    page->SetLayoutKind(SheetLayout::SingleCell);
    page->AddColumn();
    page->Grid::AddRow();  // the sheet's own AddRow adds property rows
    page->SetColumnResizeAllowed(false);
    page->SetRowResizeAllowed(false);
    page->SetHorizontalScrollAllowed(false);
    page->SetVerticalScrollAllowed(false);
    page->name = title;
    AddSheet(page);
    return page;
}

// The page reports to the sheet that holds the field, which knows the value's row.
void SheetPane::OpenEnvelopeEditor(ParameterField* field) {
    if (field == nullptr || envelopeEditor_ == nullptr) return;
    envelopeEditor_->SetOwner(field->Owner());
    envelopeEditor_->Bind(field->BoundParameter());
    UnitField& value = envelopeEditor_->Editor().ValueField();
    const UnitField* units = field->Units();
    value.SetUnits(units ? units->Units().Text() : "");
    if (units) value.ChangeDisplayUnits(units->DisplayUnits().Text());
    pageItem_ = current_ ? current_->EditedItem() : nullptr;
    ShowPage(PageOf(envelopeEditor_));
}

void SheetPane::OpenColorEditor(ColorField* field) {
    if (field == nullptr || singleColorEditor_ == nullptr) return;
    ColorEditorSheet* editor = field->IsSingleMode() ? singleColorEditor_ : colorEnvelopeEditor_;
    editor->SetOwner(field->Owner());
    if (field->IsSingleMode()) editor->EditColor(field->BoundColour());
    else editor->EditColorEnvelopes(field->TransparencyEnvelope(), field->ColourEnvelope());
    pageItem_ = current_ ? current_->EditedItem() : nullptr;
    ShowPage(PageOf(editor));
}

bool SheetPane::ShowsEditorPage() const {
    if (book_ == nullptr || envelopeEditor_ == nullptr) return false;
    const Control* shown = book_->CurrentSheet();
    return shown == PageOf(envelopeEditor_) || shown == PageOf(singleColorEditor_) ||
           shown == PageOf(colorEnvelopeEditor_);
}

void SheetPane::LeaveEditorPages(uint32_t flags) {
    if (!ShowsEditorPage()) return;
    const TreeDocument* document = Document();
    const bool itemGone = document == nullptr || (pageItem_ && !document->Contains(pageItem_));
    if (!itemGone && !(flags & ChangeFlag::Selection)) return;
    for (EditorPage* editor : {static_cast<EditorPage*>(envelopeEditor_), static_cast<EditorPage*>(singleColorEditor_),
                               static_cast<EditorPage*>(colorEnvelopeEditor_)})
        editor->Unbind();
    pageItem_ = nullptr;
    CloseEditorPage();
}
