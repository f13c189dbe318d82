#pragma once

#include <cstdint>
#include <memory>

#include "engine/WindAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/ForcePlacementParts.h"
#include "view3d/IconDrawables.h"

// The row identifiers of the Wind sheet.
namespace WindRow {
inline constexpr int32_t Name = 1, Affected = 2, ForwardStrength = 3, SwirlStrength = 4, InwardStrength = 5;
inline constexpr int32_t Turbulence = 6, Parent = 7, Position = 8, Orientation = 12;
inline constexpr int32_t BoundingShape = 16, ShapeParent = 17, ShapePosition = 18, ShapeScaleZ = 29;
inline constexpr int32_t ShapeType = 30, Negate = 31;
}  // namespace WindRow

// The Wind controller: an arrow with a cross and a spinning fan at its placement, which the
// animator places (under an optional parent) and drags in the view, with its bounding shape.
class Wind : public ControllerItem<WindAction> {
public:
    // The fan turns at most this many degrees a drawing, either way.
    static constexpr double kMaxFanStep = 30.0;

    // Named "Wind".
    Wind();
    // The values and the parents of the other, with references of its own.
    Wind(const Wind& other);

    const char* TypeName() const override { return "Wind"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Wind>(*this); }
    // ChangeFlag::View3D for every row: the icons follow the wind's values; with
    // ChangeFlag::Tree for the switch and the shape type, whose mesh is taken again. The fan
    // then turns by the forward and swirl strengths together.
    uint32_t Update(double time, int32_t rowId) override;
    // The two icons, and the shape while switched on.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The wind's origin, else the bounding shape's centre while switched on.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Position", "Rotation", "FowardStrength" (so spelt in those files), "InwardStrength",
    // "SwirlStrength" and "Turbulence".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // The fan's turn per drawing, degrees.
    double FanStep() const { return fan_.angleStep; }

private:
    void BindDrawables();

    CrossIconDrawable cross_;
    WindIconDrawable fan_;
    BoundingShapeDrawables shape_{BoundingShape};
    ForcePlacementParts placement_{*this, BoundingShape, {WindRow::Position, WindRow::ShapePosition},
                                   ForceOrientation::Own};
};
