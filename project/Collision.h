#pragma once

#include <cstdint>
#include <memory>

#include "engine/AvoidAction.h"
#include "engine/CollisionAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"
#include "view3d/DragBinder.h"
#include "view3d/IconDrawables.h"

// The row identifiers of the Collision sheet.
namespace CollisionRow {
inline constexpr int32_t Name = 1, Affected = 2, Elasticity = 3, Roughness = 4, Color = 5, ColorDuration = 6;
inline constexpr int32_t AlwaysResetCollisionAge = 7, AvoidTime = 8, AvoidStrength = 9, Stickiness = 10;
inline constexpr int32_t CollisionShape = 11, Parent = 12, Position = 13, ScaleZ = 24, ShapeType = 25;
}  // namespace CollisionRow

// The Collision controller: particles bounce off, stick to and avoid its solid. It owns the
// avoidance beside its collision and registers, switches and removes both together; the
// avoidance acts on the groups the collision reaches. A cross marks the solid's centre.
class Collision : public ControllerItem<CollisionAction> {
public:
    // Named "Collision Detection".
    Collision();
    // The values of the other and of its avoidance.
    Collision(const Collision& other);
    ~Collision() override;

    const char* TypeName() const override { return "Collision"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Collision>(*this); }
    // Both actions.
    void ToggleActive(Simulation* simulation) override;
    void Activate(Simulation& simulation) override;
    void Deactivate(Simulation& simulation) override;
    // ChangeFlag::View3D for the rows that move the solid; with ChangeFlag::Tree for the
    // shape type, whose mesh is taken again.
    uint32_t Update(double time, int32_t rowId) override;
    // The cross and the solid.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The solid's centre, switched on or not.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Position", "Rotation" and "Size" of the solid, "AlwaysSetTime", "Elasticity" and
    // "Roughness".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    AvoidAction avoidance;

private:
    void SetUp();
    int WriteValues(ProjectFileStream& stream);
    Parameter* ParameterOf(const String& keyword);

    CrossIconDrawable cross_;
    BoundingShapeDrawables shape_{BoundingShape};
    PlacementBinders frameBinders_{BoundingShape};
};
