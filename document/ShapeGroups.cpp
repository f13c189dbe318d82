/*
 * Builds the groups of property rows that edit a placement and its shape, and connects them to the
 * engine object holding the values. Construction attaches the rows, CreateEditor then gives the
 * group and its rows their editors, and Bind hands the rows the addresses of single members, or
 * null when there is no object. PlacementRows is not a row itself, so a group that contains one
 * has to forward both calls to it.
 */
#include "document/ShapeGroups.h"

#include <utility>

#include "document/SceneNameList.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/ItemFrame.h"
#include "engine/ParticleSource.h"

namespace {

// A child row of the group, built with the sheet as parent, labelled and attached last.
template <class R, class... Args>
R* AttachRow(Control* sheet, PropertyRow& group, const char* label, Args&&... args) {
    auto* row = new R(sheet, std::forward<Args>(args)...);
    row->SetLabel(label);
    group.AttachChild(row);
    return row;
}

}  // namespace

// Members are initialised in the order the header declares them, so that declaration order is also
// the order in which the rows are attached.
PlacementRows::PlacementRows(Control* sheet, PropertyRow& group)
    : parent_(AttachRow<ItemChoiceRow>(sheet, group, "Parent")),
      position_(AttachRow<PositionVectorRow>(sheet, group, "Position")),
      orientation_(AttachRow<RotationVectorRow>(sheet, group, "Orientation")),
      scale_(AttachRow<ScaleVectorRow>(sheet, group, "Scale")) {}

void PlacementRows::CreateEditors() {
    parent_->CreateEditor();
    position_->CreateEditor();
    orientation_->CreateEditor();
    scale_->CreateEditor();
}

void PlacementRows::Bind(ItemPlacement* placement) {
    // Without a choice editor only the parent row is skipped; the other three rows are still
    // bound. The name list is refilled on each bind, also for a null placement.
    if (ItemChoiceField* choice = parent_->ItemChoice()) {
        choice->SetRegistry(placement ? CurrentLayoutItemRegistry() : nullptr);
        choice->FillList(&LayoutItemNames());
        choice->BindPlacement(placement);
    }
    // The null test comes before the member's address is taken, because forming that address
    // through a null placement would be undefined.
    position_->Bind(placement ? &placement->Position : nullptr);
    orientation_->Bind(placement ? &placement->Orientation : nullptr);
    scale_->Bind(placement ? &placement->Size : nullptr);
}

// The placement rows attach themselves to a group still under construction; this works because the
// ParameterRow base is already complete by then.
BoundingShapeGroup::BoundingShapeGroup(Control* sheet)
    : ParameterRow(sheet, ValueDisplay::OnOff),
      placement_(sheet, *this),
      negate_(AttachRow<ParameterRow>(sheet, *this, "Negate", ValueDisplay::OnOff)),
      type_(AttachRow<ShapeTypeRow>(sheet, *this, "Shape Type")) {}

void BoundingShapeGroup::CreateEditor() {
    ParameterRow::CreateEditor();
    placement_.CreateEditors();
    negate_->CreateEditor();
    type_->CreateEditor();
}

// The switch and the shape are bound independently: `used` goes to the group's own editor and
// `frame` to the rows below it, so either may be null alone.
void BoundingShapeGroup::Bind(Parameter* used, ItemFrame* frame, GeometryCache* cache) {
    ParameterRow::Bind(used);
    placement_.Bind(frame);
    negate_->Bind(frame ? &frame->Negate : nullptr);
    type_->Bind(frame ? &frame->shape : nullptr, cache);
}

ShapeGroup::ShapeGroup(Control* sheet)
    : PropertyRow(sheet), placement_(sheet, *this), type_(AttachRow<ShapeTypeRow>(sheet, *this, "Shape Type")) {}

void ShapeGroup::CreateEditor() {
    PropertyRow::CreateEditor();
    placement_.CreateEditors();
    type_->CreateEditor();
}

void ShapeGroup::Bind(ItemFrame* frame, GeometryCache* cache) {
    placement_.Bind(frame);
    type_->Bind(frame ? &frame->shape : nullptr, cache);
}

SourceShapeGroup::SourceShapeGroup(Control* sheet)
    : PropertyRow(sheet),
      placement_(sheet, *this),
      ordered_(AttachRow<ParameterRow>(sheet, *this, "Ordered", ValueDisplay::OnOff)),
      useNormals_(AttachRow<ParameterRow>(sheet, *this, "Use Normals", ValueDisplay::OnOff)),
      type_(AttachRow<SourceShapeTypeRow>(sheet, *this, "Shape Type")) {}

void SourceShapeGroup::CreateEditor() {
    PropertyRow::CreateEditor();
    placement_.CreateEditors();
    ordered_->CreateEditor();
    useNormals_->CreateEditor();
    type_->CreateEditor();
}

// The type row takes the whole source instead of a shape member, since the source itself holds the
// type and loads the file.
void SourceShapeGroup::Bind(ParticleSource* source, GeometryCache* cache) {
    placement_.Bind(source);
    ordered_->Bind(source ? &source->Ordered : nullptr);
    useNormals_->Bind(source ? &source->UseNormals : nullptr);
    type_->Bind(source, cache);
}
