#pragma once

#include <cstdint>

#include "ui/DocumentView.h"

class ColorEditorSheet;
class ColorField;
class EditorPage;
class EnvelopeEditorSheet;
class ParameterField;
class PropertyGroup;
class PropertySheet;
class SheetBook;
class TreeDocument;

// The view that shows the property sheet of the document's selection: a book of sheets
// (tabs hidden) holding the blank sheet, the item sheets (one per type tag, found by its
// title) and the editor pages, one shown at a time. An editor page stands in for the
// current item sheet until it is closed.
class SheetPane : public DocumentView {
public:
    // Nothing is built until Build.
    explicit SheetPane(Control* parent);

    // Editor-page requests and closes from the sheets; a resize lays the book out.
    int32_t Handle(const Message& message) override;
    // BuildPages.
    void Build() override;
    // FollowSelection.
    void OnDocumentChanged(const void* hint, uint32_t flags) override;
    // The blank sheet, emptied, shows.
    void OnAttached() override;

    // The book and its blank sheet, titled columns "Property" and "Value".
    virtual void BuildPages();
    // Shows the sheet of the first selected item, bound to every selected item, when the
    // selection changed; refreshes the rows of changing values when the time or values
    // changed, except the one whose editor holds the focus.
    virtual void FollowSelection(const void* hint, uint32_t flags);
    // The document's current time; 0 without a document.
    virtual double CurrentTime();
    // The colour pages for the field's colour or colour envelopes, the envelope page for the
    // field's parameter, in the current sheet's place; the sheet that holds the field hears
    // of the edits (SheetPaneEditorPages.cpp).
    virtual void OpenColorEditor(ColorField* field);
    virtual void OpenEnvelopeEditor(ParameterField* field);
    // The current item sheet shows again.
    virtual void CloseEditorPage();
    virtual void LayoutBook(Size size);

    // The look of the pane's sheets: style, colours, no row resizing or horizontal scrolling.
    static void ApplySheetLook(PropertySheet& sheet);
    // Lists an item sheet in the book under its title, owned by the pane's book.
    void AddSheet(PropertySheet* sheet);
    // The attached document when it is a tree document.
    TreeDocument* Document() const;
    SheetBook* Book() const { return book_; }
    PropertySheet* BlankSheet() const { return blank_; }
    PropertySheet* CurrentSheet() const { return current_; }
    EnvelopeEditorSheet* EnvelopePage() const { return envelopeEditor_; }
    ColorEditorSheet* SingleColorPage() const { return singleColorEditor_; }
    ColorEditorSheet* ColorEnvelopePage() const { return colorEnvelopeEditor_; }

protected:
    // Shows a page in the current sheet's place.
    void ShowPage(PropertySheet* page);
    // The sheet that editor pages give way to and that the time and value changes refresh.
    void SetCurrentSheet(PropertySheet* sheet) { current_ = sheet; }

private:
    void ShowSelectionSheet(TreeDocument& document);
    void RefreshChangingRows();
    // Whether the focus control lies over the control: a value being typed there.
    static bool HoldsFocus(Control& editor, const Control& sheet);
    // The three editor pages, each a one-cell sheet holding its page editor.
    void BuildEditorPages();
    PropertySheet* MakePage(const char* title);
    // An open page whose binding the change ends (detached, another selection, its item gone
    // from the tree) is unbound and closed: nothing may write into the item after that.
    void LeaveEditorPages(uint32_t flags);
    bool ShowsEditorPage() const;

    SheetBook* book_ = nullptr;  // children: the control tree owns them
    PropertySheet* blank_ = nullptr;
    PropertySheet* current_ = nullptr;
    EnvelopeEditorSheet* envelopeEditor_ = nullptr;
    ColorEditorSheet* singleColorEditor_ = nullptr;
    ColorEditorSheet* colorEnvelopeEditor_ = nullptr;
    const PropertyGroup* pageItem_ = nullptr;  // the item the open page edits
};
