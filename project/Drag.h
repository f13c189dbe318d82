#pragma once

#include <cstdint>
#include <memory>

#include "engine/DragAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"

// The row identifiers of the Drag sheet.
namespace DragRow {
inline constexpr int32_t Name = 1, Affected = 2, Strength = 3, BoundingShape = 4, Parent = 5, Position = 6;
inline constexpr int32_t ScaleZ = 17, ShapeType = 18, Negate = 19;
}  // namespace DragRow

// The Drag controller. It has no icon: the view shows, and picks it by, its bounding shape
// while that is switched on.
class Drag : public ControllerItem<DragAction> {
public:
    // Named "Drag".
    Drag();
    // The values of the other.
    Drag(const Drag& other) : ControllerItem(other) {}

    const char* TypeName() const override { return "Drag"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Drag>(*this); }
    // ChangeFlag::View3D for the rows that move the shape or its parent; with ChangeFlag::Tree
    // for the switch and the shape type, whose mesh is taken again.
    uint32_t Update(double time, int32_t rowId) override;
    // The shape, while switched on.
    int32_t Draw(ViewContext& context) override;
    // The shape's binders keep their steps whatever the grid spacing.
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // Only the bounding shape's centre, while switched on, can be picked.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Strength".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

private:
    BoundingShapeDrawables shape_{BoundingShape};
    PlacementBinders frameBinders_{BoundingShape};
};
