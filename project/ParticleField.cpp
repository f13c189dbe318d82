/*
 * The controller's view behaviour rests on its bounding shape: drawing, picking and dragging all
 * act on the one BoundingShape that shape_ and frameBinders_ were constructed over.
 * UseBoundingShape gates drawing and picking. In the project file the plain Parameters go through
 * a single keyword table for both directions, and the shape follows through its own helpers.
 */
#include "project/ParticleField.h"

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/ParameterKeywords.h"
#include "project/SharedItemBlocks.h"
#include "view3d/ViewGlobals.h"

namespace {

// The Parameters of the file, in its order.
constexpr ParameterKeyword<ParticleFieldAction> kParameters[] = {
    {"CutoffRadius", &ParticleFieldAction::CutoffRadius},
    {"HappyRadius", &ParticleFieldAction::HappyRadius},
    {"RepelStrength", &ParticleFieldAction::RepelStrength},
    {"RepelFalloff", &ParticleFieldAction::RepelFalloff},
    {"AttractStrength", &ParticleFieldAction::AttractStrength},
    {"AttractFalloff", &ParticleFieldAction::AttractFalloff},
    {"UseBoundingShape", &ParticleFieldAction::UseBoundingShape},
};

}  // namespace

ParticleField::ParticleField() { SetName("Particle Field"); }

// The mask stays 0 for rows that match no branch, such as the name (1), the cutoff radius (3) or
// Negate (24), but FollowEdit is still called for them. Row 0 is treated like a placement row.
uint32_t ParticleField::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || (rowId >= ParticleFieldRow::Position && rowId <= ParticleFieldRow::ScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == ParticleFieldRow::BoundingShape || rowId == ParticleFieldRow::ShapeType) {
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == ParticleFieldRow::Parent) {
        // The new parent moves the shape.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    }
    return FollowEdit(time, mask);
}

int32_t ParticleField::Draw(ViewContext& context) {
    if (!enabled || UseBoundingShape.value == 0.0) return 0;
    return shape_.Draw(context, ItemColorsOf(context).Shape(IsSelected()));
}

DragBinder* ParticleField::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    // Scaled at the start of each drag, so the steps follow the grid spacing of that moment.
    frameBinders_.ScaleSteps(GridSpacing());
    // ForRow counts from the position row: row 13 asks for binder 2, while rows below 11 have
    // none.
    if (rowId < ParticleFieldRow::Position) return nullptr;
    return frameBinders_.ForRow(rowId - ParticleFieldRow::Position);
}

bool ParticleField::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    // While the switch is off HitsPoint is not called, so `distance` keeps the caller's value.
    return UseBoundingShape.value > 0.0 && HitsPoint(BoundingShape.worldPosition, start, end, distance);
}

int ParticleField::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteParameters<ParticleFieldAction>(stream, *this, kParameters);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

bool ParticleField::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // Each reader returns true for a keyword it takes, so the first to know it wins: base class,
    // head, table, then bounding shape. False means none of them did.
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (Parameter* parameter = FindParameter<ParticleFieldAction>(*this, keyword, kParameters))
        return Consumed(ReadParameter(stream, *parameter));
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}
