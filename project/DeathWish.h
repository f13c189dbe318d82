#pragma once

#include <cstdint>
#include <memory>

#include "engine/DeathWishAction.h"
#include "project/BoundingShapeDrawables.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"
#include "view3d/DragBinder.h"

// The row identifiers of the Death Wish sheet.
namespace DeathWishRow {
inline constexpr int32_t Name = 1, Affected = 2, DeathBy = 3, DeathValue = 4, Probability = 5, FadeDuration = 6;
inline constexpr int32_t BoundingShape = 7, Parent = 8, Position = 9, ScaleZ = 20, ShapeType = 21, Negate = 22;
}  // namespace DeathWishRow

// The Death Wish controller: kills particles by age, collision age or speed. It has no icon:
// only its bounding shape shows in the 3D view, and only while it is switched on.
class DeathWish : public ControllerItem<DeathWishAction> {
public:
    // Named "Death Wish".
    DeathWish();
    // The values of the other.
    DeathWish(const DeathWish& other);

    const char* TypeName() const override { return "DeathWish"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<DeathWish>(*this); }
    // ChangeFlag::View3D for the rows that move the shape; with ChangeFlag::Tree for the switch
    // and the shape type, whose mesh is taken again. The "Death By" row hands the method
    // chosen to the action.
    uint32_t Update(double time, int32_t rowId) override;
    // The shape, while switched on.
    int32_t Draw(ViewContext& context) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The shape's centre, while switched on.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    // An object shape read shows at once.
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "DeathMethod" (a word and the Death Value) and "LimboDuration" (the Fade Duration).
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // What the "Death By" choice edits: DeathMethod as its DeathCondition value. Update
    // hands it to the action.
    int32_t deathMethodChoice = static_cast<int32_t>(DeathMethod);

private:
    void SetDeathMethod(DeathCondition method);

    BoundingShapeDrawables shape_{BoundingShape};
    PlacementBinders frameBinders_{BoundingShape};
};
