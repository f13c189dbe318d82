#pragma once

#include <cstdint>
#include <memory>

#include "engine/ForceFieldAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/ForcePlacementParts.h"
#include "view3d/IconDrawables.h"
#include "view3d/MarkerDrawable.h"

// The row identifiers of the Force Field sheet.
namespace ForceFieldRow {
inline constexpr int32_t Name = 1, Affected = 2, Strength = 3, FieldShape = 4, FalloffExponent = 5;
inline constexpr int32_t Parent = 6, Position = 7, Orientation = 11, Bank = 14;
inline constexpr int32_t BoundingShape = 15, ShapeParent = 16, ShapePosition = 17, ShapeScaleZ = 28;
inline constexpr int32_t ShapeType = 29, Negate = 30;
}  // namespace ForceFieldRow

// The Force Field controller: an arrow with a cross and the marker of its field's shape (a
// ball, a double arrow or a square) at its placement, with its bounding shape.
class ForceField : public ControllerItem<ForceFieldAction> {
public:
    // Named "Force Field".
    ForceField();
    // The values and the parents of the other, with references of its own.
    ForceField(const ForceField& other);

    const char* TypeName() const override { return "ForceField"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<ForceField>(*this); }
    // ChangeFlag::View3D for the rows that move or change what the view shows; with
    // ChangeFlag::Tree for the field's shape, the switch and the shape type.
    uint32_t Update(double time, int32_t rowId) override;
    // The icon, the field's marker, and the shape while switched on.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The field's origin, else the bounding shape's centre while switched on.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Strength", and "Position", which places the field itself.
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // What the "Field Shape" choice edits: FieldShape as the number of its entry. Update
    // hands it to the action.
    int32_t fieldShapeChoice = 0;

private:
    void BindDrawables();
    MarkerDrawable* Marker();

    CrossIconDrawable cross_;
    BoundingShapeDrawables shape_{BoundingShape};
    PlaneMarkerDrawable plane_;
    LineMarkerDrawable line_;
    PointMarkerDrawable point_;
    ForcePlacementParts placement_{*this, BoundingShape, {ForceFieldRow::Position, ForceFieldRow::ShapePosition},
                                   ForceOrientation::Own};
};
