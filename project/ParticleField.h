#pragma once

#include <cstdint>
#include <memory>

#include "engine/ParticleFieldAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"

// The row identifiers of the Particle Field sheet.
namespace ParticleFieldRow {
inline constexpr int32_t Name = 1, Affected = 2, CutoffRadius = 3, AttractFalloff = 8;
inline constexpr int32_t BoundingShape = 9, Parent = 10, Position = 11, ScaleZ = 22, ShapeType = 23, Negate = 24;
}  // namespace ParticleFieldRow

// The Particle Field controller. It has no icon: the view shows, and picks it by, its
// bounding shape while that is switched on.
class ParticleField : public ControllerItem<ParticleFieldAction> {
public:
    // Named "Particle Field".
    ParticleField();
    // The law's values and the region of the other.
    ParticleField(const ParticleField& other) : ControllerItem(other) {}

    const char* TypeName() const override { return "ParticleField"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<ParticleField>(*this); }
    // ChangeFlag::View3D for the rows that move the shape or its parent; with ChangeFlag::Tree
    // for the switch and the shape type, whose mesh is taken again.
    uint32_t Update(double time, int32_t rowId) override;
    // The shape, while switched on.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // Only the bounding shape's centre, while switched on, can be picked.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

private:

    BoundingShapeDrawables shape_{BoundingShape};
    PlacementBinders frameBinders_{BoundingShape};
};
