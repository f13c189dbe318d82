#pragma once

#include <cstdint>
#include <memory>

#include "engine/GravityAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"
#include "view3d/DragBinder.h"
#include "view3d/IconDrawables.h"

// The row identifiers of the Gravity sheet.
namespace GravityRow {
inline constexpr int32_t Name = 1, Affected = 2, Strength = 3, Orientation = 4, Bank = 7;
inline constexpr int32_t BoundingShape = 8, Parent = 9, Position = 10, ScaleZ = 21, ShapeType = 22, Negate = 23;
}  // namespace GravityRow

// The Gravity controller: its arrow at the world origin shows the pull, its bounding shape
// (while switched on) the region it pulls in, and both drag in the 3D view.
class Gravity : public ControllerItem<GravityAction> {
public:
    // Named "Gravity".
    Gravity();
    // The values of the other.
    Gravity(const Gravity& other);

    const char* TypeName() const override { return "Gravity"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Gravity>(*this); }
    // ChangeFlag::View3D for the rows that move the arrow or the shape; with ChangeFlag::Tree
    // for the switch and the shape type, whose mesh is taken again.
    uint32_t Update(double time, int32_t rowId) override;
    // The arrow, and the shape while switched on.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // Only the bounding shape's centre, while switched on, can be picked.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Rotation" (the Direction) and "Strength".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

private:
    void BindDrawables();

    GravityIconDrawable icon_;
    BoundingShapeDrawables shape_{BoundingShape};
    XYZDrag direction_;
    PlacementBinders frameBinders_{BoundingShape};
};
