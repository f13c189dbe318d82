/*
 * Keeps one sheet of a book on show and in step with the document's selection, time and values.
 * BuildPages makes the book and its pages, and the selection handling does nothing until it has
 * run. A document change first closes an editor page that no longer applies, then picks and binds
 * the sheet for the selection, and last refreshes the rows whose values change. Opening an editor
 * page leaves current_ alone, so that is the sheet to return to.
 */
#include "document/SheetPane.h"

#include <vector>

#include "document/ChangeFlags.h"
#include "document/PropertySheet.h"
#include "document/TreeDocument.h"
#include "document/ValueField.h"
#include "ui/SheetBook.h"

namespace {

// Host palette codes of the blank sheet.
constexpr int32_t kBodyBackground = 4098;
constexpr int32_t kSelection = 4116;
constexpr int32_t kSecondary = 4099;
constexpr int32_t kHeaderBackground = 4107;
constexpr int32_t kHeaderText = 1;

}  // namespace

SheetPane::SheetPane(Control* parent) : DocumentView(parent) {}

void SheetPane::Build() { BuildPages(); }

void SheetPane::BuildPages() {
    book_ = new SheetBook(this);
    book_->ShowTabs(false);
    blank_ = new PropertySheet(book_);
    blank_->SetOwnerPane(this);
    blank_->AddTitledColumn("Property");
    blank_->AddTitledColumn("Value");
    ApplySheetLook(*blank_);
    // The name has to be set before AddSheet, which reads it as the title.
    blank_->name = "Blank Property Sheet";
    AddSheet(blank_);
    BuildEditorPages();
    ShowPage(blank_);
    current_ = blank_;
    SetFocusable(false);
}

void SheetPane::ApplySheetLook(PropertySheet& sheet) {
    sheet.SetStyle(0);
    sheet.SetRowResizeAllowed(false);
    sheet.SetHorizontalScrollAllowed(false);
    sheet.SetCellBackgroundColour(kBodyBackground);
    sheet.SetSelectionColour(kSelection);
    sheet.SetCellSecondaryColour(kSecondary);
    sheet.SetHeaderBackgroundColour(kHeaderBackground);
    sheet.SetHeaderTextColour(kHeaderText);
}

void SheetPane::AddSheet(PropertySheet* sheet) {
    // The title is saved and written back last, so the sheet keeps it whatever the calls between
    // do to the name; ShowSelectionSheet relies on titles to find sheets.
    const String title = sheet->name;
    sheet->SetParent(book_);
    sheet->SetOwnerPane(this);
    book_->AddSheet(sheet);
    sheet->name = title;
}

// Null both without a document and with one of another kind, so callers need a single test.
TreeDocument* SheetPane::Document() const { return dynamic_cast<TreeDocument*>(GetDocument()); }

double SheetPane::CurrentTime() {
    const TreeDocument* document = Document();
    return document ? document->CurrentTime() : 0.0;
}

int32_t SheetPane::Handle(const Message& message) {
    // The base class handles the message first; a message handled here adds one to its count, and
    // an unknown page number returns the base count unchanged.
    const int32_t count = DocumentView::Handle(message);
    switch (message.id) {
    case MsgOpenEditorPage:
        if (message.param == 1) OpenEnvelopeEditor(message.DataAs<ParameterField>());
        else if (message.param == 2) OpenColorEditor(message.DataAs<ColorField>());
        else return count;
        return count + 1;
    case MsgCloseEditorPage: CloseEditorPage(); return count + 1;
    case MsgResized: LayoutBook(*message.ParamAs<const Size>()); return count + 1;
    default: return count;
    }
}

void SheetPane::LayoutBook(Size size) {
    // The rectangle's edges are inclusive: a size of 200 by 100 gives 0 to 199 across and 0 to 99
    // down.
    if (book_) book_->SetRect({0, size.width - 1, 0, size.height - 1});
}

void SheetPane::ShowPage(PropertySheet* page) {
    if (book_) book_->ShowSheet(page);
}

void SheetPane::CloseEditorPage() { ShowPage(current_); }

void SheetPane::OnAttached() {
    // The pane can be attached before Build has made the sheets.
    if (blank_ == nullptr) return;
    blank_->ClearRows();
    ShowPage(blank_);
    current_ = blank_;
}

void SheetPane::OnDocumentChanged(const void* hint, uint32_t flags) { FollowSelection(hint, flags); }

void SheetPane::FollowSelection(const void*, uint32_t flags) {
    if (book_ == nullptr) return;
    // This comes before the document test, so an open editor page is also unbound when the
    // document has gone.
    LeaveEditorPages(flags);
    TreeDocument* document = Document();
    if (document == nullptr) {
        for (int32_t index = 0; index < book_->SheetCount(); ++index)
            if (auto* sheet = dynamic_cast<PropertySheet*>(book_->SheetAt(index))) sheet->BindItem(nullptr);
        return;
    }
    if ((flags & ChangeFlag::Selection) && document->SelectionCount() > 0) ShowSelectionSheet(*document);
    // Not an alternative to the line above: one change can carry both kinds of flag, and the
    // refresh then works on the sheet just shown.
    if (flags & (ChangeFlag::Time | ChangeFlag::Values)) RefreshChangingRows();
}

// The rows are built the first time their type is selected, and bound afresh each time.
void SheetPane::ShowSelectionSheet(TreeDocument& document) {
    // The caller has checked that the selection is not empty, so there is a first item. Its type
    // alone picks the sheet; a type without a sheet gets the blank one.
    PropertyGroup* first = document.NextSelected(SelectionWalk::Restart);
    auto* sheet = dynamic_cast<PropertySheet*>(book_->FindSheet(first->TypeName()));
    if (sheet == nullptr) {
        sheet = blank_;
    } else {
        sheet->BuildRows();
        // Binding null first drops the items of the previous selection, since the calls below bind
        // one item after another.
        sheet->BindItem(nullptr);
        // The walk's position is kept by the document, so the items are collected before any is
        // bound; a binding that walked the selection itself would otherwise disturb the loop.
        std::vector<PropertyGroup*> items;
        for (PropertyGroup* item = first; item; item = document.NextSelected(SelectionWalk::Continue))
            items.push_back(item);
        for (PropertyGroup* item : items) sheet->BindItem(item);
    }
    ShowPage(sheet);
    current_ = sheet;
}

void SheetPane::RefreshChangingRows() {
    if (current_ == nullptr) return;
    // The rows are collected first, so a refresh that alters the grid cannot upset the index loop.
    std::vector<PropertyRow*> rows;
    for (int32_t index = current_->FirstDataRow(); index < current_->RowCount(); ++index)
        if (auto* row = dynamic_cast<PropertyRow*>(current_->CellAt(index, 0))) rows.push_back(row);
    for (PropertyRow* row : rows) {
        if (!row->ShowsChangingValue() || !row->IsShown()) continue;
        // Refreshing this row would overwrite what the user is typing.
        if (row->Editor() && HoldsFocus(*row->Editor(), *current_)) continue;
        row->Refresh();
    }
}

bool SheetPane::HoldsFocus(Control& editor, const Control& sheet) {
    Control* focus = Control::FocusControl();
    // Focus on the sheet itself does not count: its area covers the editors, so each of their rows
    // would be skipped.
    if (focus == nullptr || focus == &sheet) return false;
    // The focus may be on a control inside the editor, so both rectangles are converted to panel
    // coordinates and tested for overlap.
    const Rect focusRect = focus->LocalToPanel(focus->LocalBounds());
    const Rect editorRect = editor.LocalToPanel(editor.LocalBounds());
    return !focusRect.Intersect(editorRect).IsEmpty();
}
