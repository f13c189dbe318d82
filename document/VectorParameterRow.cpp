/*
 * Builds a property row that edits a three-part vector through three child rows and shows their
 * texts in one label while collapsed. CreateEditor makes the label and the link field, Bind hands
 * each child its Parameter and then the units, and Refresh keeps the label current. The label and
 * the link field share one editor place: StartLink puts the link field in, and a later Refresh
 * that finds a pick brings the label back through EndLink. The rotation, position and scale rows
 * differ only in the units they pass.
 */
#include "document/VectorParameterRow.h"

#include "document/LabelField.h"
#include "document/LayoutItemLinkField.h"
#include "engine/VectorParameter.h"
#include "foundation/String.h"
#include "ui/PopupMenu.h"
#include "ui/TreeGrid.h"
#include "ui/UnitField.h"

namespace {

// The values are positions in the context menu, so they must follow the order of the
// AddRowMenuEntry calls in the constructor.
enum MenuEntryIndex : int32_t { kResetAll = 0, kLinkToItem = 1 };

// 3.14159265359 / 1800: a tenth of a degree in radians.
constexpr double kTenthOfDegree = 0.0017453292519944445;

VectorRowUnits RotationUnits() {
    VectorRowUnits units;
    units.labels = {"Heading", "Pitch", "Bank"};
    units.units = "rad";
    units.displayUnit = "deg";
    units.verticalStep = kTenthOfDegree;
    units.linkChannels = {22, 23, 24};
    return units;
}

VectorRowUnits PositionUnits() {
    VectorRowUnits units;
    units.units = "m";
    units.verticalStep = 0.01;
    units.linkChannels = {19, 20, 21};
    return units;
}

VectorRowUnits ScaleUnits() {
    VectorRowUnits units;
    units.units = "%%";
    units.displayUnit = "%";
    units.componentDefault = 1.0;
    // The step is in the stored fraction, not in percent: a drag of 50 pixels adds 50 * 0.001 =
    // 0.05, shown as 5 %.
    units.verticalStep = 0.001;
    units.linkChannels = {25, 26, 27};
    return units;
}

}  // namespace

VectorParameterRow::VectorParameterRow(Control* sheet, const VectorRowUnits& units) : PropertyRow(sheet), units_(units) {
    SetChangingValue(true);
    AddRowMenuEntry("Reset All");
    AddRowMenuEntry("Link To Layout Item ...");
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i] = new ParameterRow(sheet);
        components_[i]->SetLabel(units_.labels[i]);
        components_[i]->SetDefaultValue(units_.componentDefault);
        AttachChild(components_[i]);
    }
}

VectorParameterRow::~VectorParameterRow() {
    ValueField* inPlace = Editor();
    if (linkField_ != inPlace) delete linkField_;
    if (summary_ != inPlace) delete summary_;
}

void VectorParameterRow::CreateEditor() {
    // A repeated call must stop here, or a second link field would replace the first and leave it
    // without an owner.
    if (Editor()) return;
    PropertyRow::CreateEditor();
    summary_ = static_cast<LabelField*>(Editor());
    std::array<ParameterField*, 3> editors{};
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->CreateEditor();
        // The link field takes these pointers below, so each component needs its editor first.
        editors[i] = components_[i]->ParameterEditor();
    }
    linkField_ = new LayoutItemLinkField(Sheet());
    linkField_->SetComponents(editors, units_.linkChannels);
}

void VectorParameterRow::Bind(VectorParameter* vector) {
    components_[0]->Bind(vector ? &vector->X : nullptr);
    components_[1]->Bind(vector ? &vector->Y : nullptr);
    components_[2]->Bind(vector ? &vector->Z : nullptr);
    ApplyUnits();
    Refresh();
}

// The units come after the bind, so the components show their values in them.
void VectorParameterRow::ApplyUnits() {
    for (ParameterRow* component : components_) {
        ParameterField* editor = component->ParameterEditor();
        // Units reach only editors that already exist, so CreateEditor has to come before Bind; a
        // row without units also keeps its editors' own drag steps.
        if (editor == nullptr || units_.units == nullptr) continue;
        editor->SetUnits(units_.units);
        if (units_.displayUnit) editor->SetDisplayUnit(units_.displayUnit);
        editor->SetDragSteps(0.0, units_.verticalStep);
        if (editor->Units()) editor->Units()->FormatText();
    }
}

void VectorParameterRow::OnMenu() {
    const PopupMenu* menu = ContextMenu();
    const int32_t entry = menu ? menu->Highlight() : -1;
    if (entry == kResetAll) {
        for (ParameterRow* component : components_) component->Reset();
    } else if (entry == kLinkToItem) {
        StartLink();
    }
}

void VectorParameterRow::StartLink() {
    TreeGrid* grid = PlacedGrid();
    // Linking needs a row placed in a grid and a finished CreateEditor; choosing the entry again
    // while the link field is in place changes nothing.
    if (grid == nullptr || linkField_ == nullptr || Editor() == linkField_) return;
    SwapEditor(linkField_);
    linkResult_ = 0;
    // A pick left from an earlier link would make the next Refresh end this one at once.
    linkField_->ClearPicked();
    linkField_->Bind(&linkResult_);
    grid->SetCell(Row(), EditorColumn(), linkField_);
    grid->InvalidateAndRedraw();
}

void VectorParameterRow::EndLink() {
    TreeGrid* grid = PlacedGrid();
    // The link field leaves its cell before the summary is put into the same place.
    if (linkField_->ParentGrid()) linkField_->ParentGrid()->RemoveCell(linkField_->Row(), linkField_->ColumnIndex());
    linkField_->SetHidden(true);
    SwapEditor(summary_);
    if (grid) grid->SetTreeCell(Row(), EditorColumn(), summary_);
}

void VectorParameterRow::Refresh() {
    PropertyRow::Refresh();
    // This check comes before the summary's: EndLink makes the summary the editor again, so the
    // same pass also rewrites its text.
    if (linkField_ && Editor() == linkField_ && linkField_->Picked()) EndLink();
    if (!IsExpanded() && summary_ && Editor() == summary_) UpdateSummary();
}

void VectorParameterRow::UpdateSummary() {
    String texts[3];
    for (size_t i = 0; i < components_.size(); ++i) {
        const ParameterField* editor = components_[i]->ParameterEditor();
        if (editor && editor->Units()) texts[i] = editor->Units()->GetText();
    }
    String summary;
    summary.Format("(%s:%s:%s)", texts[0].Text(), texts[1].Text(), texts[2].Text());
    summary_->SetLabel(summary.Text());
    summary_->Refresh();
}

void VectorParameterRow::MarkExpanded() {
    PropertyRow::MarkExpanded();
    if (summary_ == nullptr) return;
    summary_->SetLabel("");
    summary_->Refresh();
}

void VectorParameterRow::MarkCollapsed() {
    // The base goes first because Refresh writes the summary only once IsExpanded() is false.
    PropertyRow::MarkCollapsed();
    Refresh();
}

RotationVectorRow::RotationVectorRow(Control* sheet) : VectorParameterRow(sheet, RotationUnits()) {}

PositionVectorRow::PositionVectorRow(Control* sheet) : VectorParameterRow(sheet, PositionUnits()) {}

ScaleVectorRow::ScaleVectorRow(Control* sheet) : VectorParameterRow(sheet, ScaleUnits()) {}
