/*
 * Runs two simulation actions as one controller: the collision, which is the base class, and the
 * avoidance, which is a member. The base knows only the collision, so each step that registers,
 * switches or withdraws it is repeated here for the avoidance, and the two enabled flags are kept
 * equal. Edits come in through Update, which refreshes the mesh or the Layout items before the
 * change is followed. Saving and loading share one table from keyword to Parameter.
 */
#include "project/Collision.h"

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/DocumentIdle.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/SourceDrawables.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

Collision::Collision() {
    SetUp();
    SetName("Collision Detection");
}

// SetUp runs after the copy, so the avoidance names this collision and not the one it was copied
// from.
Collision::Collision(const Collision& other) : ControllerItem(other), avoidance(other.avoidance) { SetUp(); }

Collision::~Collision() {
    // Members are destroyed before the base's destructor runs, so the avoidance has to leave the
    // simulation here, while it still exists.
    if (Simulation* simulation = RegisteredWith()) Withdraw(*simulation, avoidance);
}

// The base registered the collision alone while it was being made.
void Collision::SetUp() {
    avoidance.collision = this;
    avoidance.enabled = enabled;
    if (Simulation* simulation = RegisteredWith()) Register(*simulation, avoidance);
    cross_.SetPlacement({&BoundingShape.worldPosition, &BoundingShape.worldOrientation});
    shape_.AcquireMesh();
}

void Collision::ToggleActive(Simulation* simulation) {
    ControllerItem::ToggleActive(simulation);
    // The base has just changed the flag, so it is copied afterwards; copied earlier, the
    // avoidance would keep the old state.
    avoidance.enabled = enabled;
}

void Collision::Activate(Simulation& simulation) {
    ControllerItem::Activate(simulation);
    Register(simulation, avoidance);
    avoidance.enabled = true;
}

void Collision::Deactivate(Simulation& simulation) {
    ControllerItem::Deactivate(simulation);
    Withdraw(simulation, avoidance);
    avoidance.enabled = false;
}

uint32_t Collision::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    // Rows 13 to 24 place and size the solid, and row 0 counts as a change to it as well. Rows 1
    // to 11 leave the mask at 0 before FollowEdit sees it.
    if (rowId == 0 || (rowId >= CollisionRow::Position && rowId <= CollisionRow::ScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == CollisionRow::ShapeType) {
        // The mesh held belongs to the previous shape, so it is exchanged before the view is asked
        // to redraw.
        shape_.AcquireMesh();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (rowId == CollisionRow::Parent) {
        // A new parent moves the solid.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    }
    mask = FollowEdit(time, mask);
    // The avoidance has animated Parameters of its own, which are brought to the new time only
    // while the document is idle.
    if (DocumentIdle()) avoidance.SetTime(time);
    return mask;
}

int32_t Collision::Draw(ViewContext& context) {
    // A collision switched off draws nothing, while HitTest makes no such check.
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    cross_.xColour = colors.Icon(IsSelected());
    cross_.arrowColour = cross_.xColour;
    context.drawables->Append(&cross_);
    return 1 + shape_.Draw(context, colors.Shape(IsSelected()));
}

DragBinder* Collision::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    frameBinders_.ScaleSteps(GridSpacing());
    if (rowId < CollisionRow::Position) return nullptr;
    // The binders count from the Position row: row 13 becomes 0 and ScaleZ, row 24, becomes 11.
    return frameBinders_.ForRow(rowId - CollisionRow::Position);
}

bool Collision::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return SourceHitTest(BoundingShape, start, end, distance);
}

int Collision::WriteProject(ProjectFileStream& stream) {
    // Each part is written only if the one before it succeeded, so the first error ends the
    // writing and is the code returned.
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteValues(stream);
    if (code == kStreamOk) code = WriteBoundingShapeKeyword(stream, BoundingShape);
    return code;
}

// The reset switch, the colour, then the other Parameters in the file's order.
int Collision::WriteValues(ProjectFileStream& stream) {
    int code = stream.WriteKey("AlwaysResetCollisionAge");
    if (code == kStreamOk) code = WriteParameter(stream, AlwaysResetCollisionAge);
    if (code == kStreamOk) code = stream.WriteKey("Color");
    if (code == kStreamOk) code = WriteColor(stream, Color);
    // Each word listed here must also be in ParameterOf's table, because the result is
    // dereferenced directly. The order is the order in the file.
    for (const char* keyword : {"ColorDuration", "AvoidTime", "AvoidStrength", "Elasticity", "Roughness", "Stickiness"}) {
        if (code == kStreamOk) code = stream.WriteKey(keyword);
        if (code == kStreamOk) code = WriteParameter(stream, *ParameterOf(keyword));
    }
    return code;
}

Parameter* Collision::ParameterOf(const String& keyword) {
    const std::pair<const char*, Parameter*> parameters[] = {
        {"AlwaysResetCollisionAge", &AlwaysResetCollisionAge}, {"ColorDuration", &ColorDuration},
        {"AvoidTime", &avoidance.AvoidTime},     {"AvoidStrength", &avoidance.AvoidStrength},
        {"Elasticity", &Elasticity},             {"Roughness", &Roughness},
        {"Stickiness", &Stickiness},
    };
    for (const auto& [name, parameter] : parameters)
        if (keyword == name) return parameter;
    return nullptr;
}

bool Collision::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword)) return true;
    if (ReadHead(stream, keyword)) {
        // The head can change the enabled flag, so it is copied to the avoidance after every
        // keyword that ReadHead accepts.
        avoidance.enabled = enabled;
        return true;
    }
    if (Parameter* parameter = ParameterOf(keyword)) return Consumed(ReadParameter(stream, *parameter));
    if (keyword == "Color") return Consumed(ReadColor(stream, Color));
    // The bounding shape comes last, so its answer decides whether a keyword that nothing above
    // accepted is known.
    return ReadBoundingShapeKeyword(stream, keyword, BoundingShape, shape_);
}

// Older rows use other names for some values: "Rotation" fills the orientation and "AlwaysSetTime"
// the reset switch. False means that the row is none of these six.
bool Collision::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword == "Position") return ImportVector(value, BoundingShape.Position);
    if (keyword == "Rotation") return ImportVector(value, BoundingShape.Orientation);
    if (keyword == "Size") return ImportVector(value, BoundingShape.Size);
    if (keyword == "AlwaysSetTime") return ImportValues(value, {&AlwaysResetCollisionAge});
    if (keyword == "Elasticity") return ImportValues(value, {&Elasticity});
    if (keyword == "Roughness") return ImportValues(value, {&Roughness});
    return false;
}
