#pragma once

#include <cstdint>
#include <memory>

#include "engine/FlockingAction.h"
#include "foundation/Matrix.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/ForcePlacementParts.h"
#include "view3d/MarkerDrawable.h"
#include "view3d/ShapeDrawables.h"

// The row identifiers of the Flocking & Swarming sheet.
namespace FlockingRow {
inline constexpr int32_t Name = 1, Affected = 2, MinAcceleration = 3, MaxAcceleration = 4;
inline constexpr int32_t MinGoalRadius = 5, MaxGoalRadius = 6, FalloffPercentage = 7, MaxDivergence = 10;
inline constexpr int32_t Parent = 11, Position = 12, PositionZ = 15;
inline constexpr int32_t BoundingShape = 16, ShapeParent = 17, ShapePosition = 18, ShapeScaleZ = 29;
inline constexpr int32_t ShapeType = 30, Negate = 31;
}  // namespace FlockingRow

// The Flocking & Swarming controller: a ball at its goal, and while selected the inner and
// outer goal spheres, whose radii drag in the view like the goal and the bounding shape.
class Flocking : public ControllerItem<FlockingAction> {
public:
    // Named "Flocking & Swarming".
    Flocking();
    // The values and the parents of the other, with references of its own.
    Flocking(const Flocking& other);

    const char* TypeName() const override { return "Flocking"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Flocking>(*this); }
    // ChangeFlag::View3D for the rows that move the goal, its spheres or the shape; with
    // ChangeFlag::Tree for the switch and the shape type. The spheres then follow the radii
    // and the goal.
    uint32_t Update(double time, int32_t rowId) override;
    // The goal ball, the spheres while selected, and the shape while switched on.
    int32_t Draw(ViewContext& context) override;
    // The radius rows drag the inner radius with the primary button and the outer one with
    // the middle button.
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The goal, else the bounding shape's centre while switched on.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Position", "FalloffPercentage", "Strength", "GoalRadius", "CutoffSpeed" and
    // "Divergence".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // The goal spheres' placements: scaled by each radius, at the goal.
    const Matrix4& InnerSphereMatrix() const { return inner_; }
    const Matrix4& OuterSphereMatrix() const { return outer_; }

private:
    void BindDrawables();
    void PlaceSpheres();

    PointMarkerDrawable goal_;
    SphereShapeDrawable innerSphere_;
    SphereShapeDrawable outerSphere_;
    BoundingShapeDrawables shape_{BoundingShape};
    ForcePlacementParts placement_{*this, BoundingShape, {FlockingRow::Position, FlockingRow::ShapePosition},
                                   ForceOrientation::None};
    AxisDrag radii_;
    Matrix4 inner_;
    Matrix4 outer_;
};
