#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/MenuEntry.h"
#include "ui/Palette.h"

class PopupMenu;

class Grid;
struct GridColumn;
class GridRow;

// How a selected cell shows its selection: filled with the selection colour, or outlined.
enum class SelectionLook : int32_t { Fill = 0, Outline = 1 };

// The cell of a grid: a labelled control that the grid places, colours and shows, with a
// selection, a current-row marker, a minimum size below which the grid does not show it, and
// an optional context menu that the grid opens over it. A field draws only while it is
// placed in a grid. It is built hidden: the grid shows the cells it lays out, so a field that
// is not (yet) in a cell never paints or takes clicks.
class Field : public Control {
public:
    explicit Field(Control* parent);
    // A field destroyed while placed leaves its cell empty. Its context menu goes with it.
    ~Field() override;

    int32_t Handle(const Message& message) override;

    // Background, then the selection when selected and the focus frame on the current row.
    virtual void DrawParts();
    virtual void InvalidateAndRedraw();
    // True when the state changed; the field then repaints.
    virtual bool SetSelected(bool selected);
    virtual bool IsSelected() const { return selected_; }
    virtual bool IsSelectable() const { return selectable_; }
    virtual void SetSelectable(bool selectable) { selectable_ = selectable; }
    // An entry of the context menu was chosen: the menu's highlight.
    virtual void OnMenu() {}
    // The parts and the label, at x 0 and centred vertically.
    virtual void Draw();
    virtual void DrawSelection();
    virtual void DrawBackground();
    // A frame of alternating dark and light pixels, placed by the grid's style.
    virtual void DrawFocus();

    void SetLabel(const char* label) { label_ = label ? label : ""; }

    // Appends an entry to the context menu, numbered by its index, with a copy of the icon
    // record (its pixels are not copied: they must outlive the field). The first entry makes
    // the menu, a hidden child of `menuParent` (usually the grid) owned by this field and
    // telling it of choices. Returns the entry's index.
    int32_t AddMenuEntry(Control* menuParent, const char* text, const MenuIcon* icon);
    // Null until an entry was added.
    PopupMenu* ContextMenu() const;
    MenuEntryList& MenuEntries() { return menuEntries_; }
    const std::string& Label() const { return label_; }

    // Where the field is placed; null (or -1) while it is in no cell.
    Grid* ParentGrid() const { return grid_; }
    GridRow* Row() const { return row_; }
    GridColumn* Column() const { return column_; }
    int32_t RowIndex() const;
    int32_t ColumnIndex() const;

    // Palette codes. The grid sets the background and selection colours when it draws the row.
    int32_t LabelColour() const { return labelColour_; }
    void SetLabelColour(int32_t colour) { labelColour_ = colour; }
    int32_t BackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(int32_t colour) { backgroundColour_ = colour; }
    int32_t SelectionColour() const { return selectionColour_; }
    void SetSelectionColour(int32_t colour) { selectionColour_ = colour; }
    // Handed down by the grid for editors that need a second colour.
    int32_t SecondaryColour() const { return secondaryColour_; }
    void SetSecondaryColour(int32_t colour) { secondaryColour_ = colour; }

    // The left offset of the content, in pixels.
    int32_t Indent() const { return indent_; }
    void SetIndent(int32_t indent) { indent_ = indent; }
    // The grid's style, copied in when the row is drawn.
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style) { style_ = style; }
    SelectionLook Look() const { return look_; }
    void SetLook(SelectionLook look) { look_ = look; }
    // Set by the grid on the first cell of its current row.
    bool HasCurrentMarker() const { return currentMarker_; }
    void SetCurrentMarker(bool marker) { currentMarker_ = marker; }
    // The selection a property sheet remembers for its row.
    bool IsRowSelected() const { return rowSelected_; }
    void SetRowSelected(bool selected) { rowSelected_ = selected; }
    int32_t MinHeight() const { return minHeight_; }
    void SetMinHeight(int32_t height) { minHeight_ = height; }
    int32_t MinWidth() const { return minWidth_; }
    void SetMinWidth(int32_t width) { minWidth_ = width; }

protected:
    // The top of a line of text centred in the field.
    int32_t LabelTop();

private:
    friend class Grid;

    // The area a selection covers: the whole cell, or its inner part in style 1.
    Rect SelectionArea();
    void DrawOutline(const Rect& area);
    void DrawDottedRun(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t count);

    // The menu, and the entries and icon records it shows; all the field's.
    ControlRef menu_;
    MenuEntryList menuEntries_;
    std::vector<std::unique_ptr<MenuEntry>> ownedEntries_;
    std::vector<std::unique_ptr<MenuIcon>> ownedIcons_;
    std::string label_;
    int32_t labelColour_ = Palette::Text;
    int32_t backgroundColour_ = Palette::HighlightText;
    int32_t selectionColour_ = Palette::EditText;
    int32_t secondaryColour_ = Palette::Text;
    GridRow* row_ = nullptr;
    GridColumn* column_ = nullptr;
    int32_t indent_ = 10;
    bool selectable_ = true;
    bool selected_ = false;
    int32_t style_ = 0;
    SelectionLook look_ = SelectionLook::Fill;
    bool currentMarker_ = false;
    bool rowSelected_ = false;
    int32_t minHeight_ = 16;
    int32_t minWidth_ = 6;
    Grid* grid_ = nullptr;
};
