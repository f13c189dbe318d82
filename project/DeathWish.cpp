/*
 * Holds the item side of the death action: which edits redraw what, the bounding shape in the 3D
 * view, and the project file in its current and version-1 forms. The method is kept twice, as
 * DeathMethod for the action and as deathMethodChoice for the sheet. Update copies the choice to
 * the action after an edit, while the readers set both through SetDeathMethod. Saving and loading
 * share one table of Parameters, so an entry added there serves both.
 */
#include "project/DeathWish.h"

#include <array>
#include <cstdio>

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ChoiceWords.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

namespace {

// The file's words of the death methods, by DeathCondition value.
constexpr std::array<const char*, 4> kMethodWords = {"Age", "CollisionAge", "Slowness", "Quickness"};

// The Parameters of the file, by keyword, in the file's order.
struct ParameterKeyword {
    const char* keyword;
    Parameter DeathWishAction::*parameter;
};
constexpr ParameterKeyword kParameters[] = {
    {"DeathValue", &DeathWishAction::DeathValue},
    {"Probability", &DeathWishAction::Probability},
    {"FadeDuration", &DeathWishAction::FadeDuration},
    {"BoundingShapeUsage", &DeathWishAction::BoundingShapeUsage},
};

}  // namespace

DeathWish::DeathWish() { SetName("Death Wish"); }

// shape_ and frameBinders_ are left out of the initializer list, so their default initializers tie
// them to this copy's BoundingShape, not the original's. The copied shape then needs its mesh
// acquired here.
DeathWish::DeathWish(const DeathWish& other) : ControllerItem(other), deathMethodChoice(other.deathMethodChoice) {
    shape_.AcquireMesh();
}

uint32_t DeathWish::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || (rowId >= DeathWishRow::Position && rowId <= DeathWishRow::ScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == DeathWishRow::BoundingShape || rowId == DeathWishRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == DeathWishRow::Parent) {
        // A new parent moves the shape.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == DeathWishRow::DeathBy) {
        // Set before FollowEdit, so an idle document moves the action to the time with the new
        // method already in place.
        DeathMethod = static_cast<DeathCondition>(deathMethodChoice);
    }
    return FollowEdit(time, mask);
}

void DeathWish::SetDeathMethod(DeathCondition method) {
    DeathMethod = method;
    deathMethodChoice = static_cast<int32_t>(method);
}

int32_t DeathWish::Draw(ViewContext& context) {
    if (!enabled || BoundingShapeUsage.value == 0.0) return 0;
    return shape_.Draw(context, ItemColorsOf(context).Shape(IsSelected()));
}

DragBinder* DeathWish::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    frameBinders_.ScaleSteps(GridSpacing());
    if (rowId < DeathWishRow::Position) return nullptr;
    // Row numbers become offsets from Position: row 9 gives 0, Orientation's row 13 gives 4 and
    // ScaleZ's row 20 gives 11.
    return frameBinders_.ForRow(rowId - DeathWishRow::Position);
}

bool DeathWish::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return BoundingShapeUsage.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

int DeathWish::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteChoiceWord(stream, "DeathMethod", kMethodWords, static_cast<int32_t>(DeathMethod));
    for (const ParameterKeyword& entry : kParameters) {
        if (code == kStreamOk) code = stream.WriteKey(entry.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, this->*entry.parameter);
    }
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool DeathWish::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (keyword == "DeathMethod") {
        SetDeathMethod(static_cast<DeathCondition>(ReadChoiceWord(stream, kMethodWords, 0)));
        return true;
    }
    for (const ParameterKeyword& entry : kParameters)
        if (keyword == entry.keyword) return Consumed(ReadParameter(stream, this->*entry.parameter));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

bool DeathWish::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword == "LimboDuration") return ImportValues(value, {&FadeDuration});
    if (!(keyword == "DeathMethod")) return false;
    constexpr std::array<const char*, 4> kWords = {"AGE", "COLLISIONAGE", "SLOWNESS", "QUICKNESS"};
    char word[32] = {};
    int used = 0;
    // The width 31 leaves room for the terminator in word, and %n, which the result does not
    // count, stores where the word ended. For "COLLISIONAGE 2.5" used is 12, and " 2.5" is left
    // for DeathValue. An empty value ends here, with the keyword still counted as known.
    if (std::sscanf(value.Text(), " %31s%n", word, &used) != 1) return true;
    // The index is cast to DeathCondition, so kWords must keep that order. An unknown word leaves
    // the method as it was, but the number after it is still imported.
    for (size_t i = 0; i < kWords.size(); ++i)
        if (String(word) == kWords[i]) SetDeathMethod(static_cast<DeathCondition>(i));
    return ImportValues(String(value.Text() + used), {&DeathValue});
}
