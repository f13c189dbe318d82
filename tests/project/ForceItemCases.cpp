/*
 * Builds the table of force controllers that the shared tests walk. MakeCase fills in what follows
 * from an item type and its action type; the case functions then add the default block, the update
 * masks and the ways to reach the shape and the placement. ForceItemCases collects the results
 * once and hands out the same table afterwards. The block texts are put together by the line
 * helpers at the end, which the header declares, so the case functions above can call them.
 */
#include "ForceItemCases.h"

#include "engine/AssemblerAction.h"
#include "engine/DragAction.h"
#include "engine/FlockingAction.h"
#include "engine/ForceFieldAction.h"
#include "engine/ParticleFieldAction.h"
#include "engine/WindAction.h"
#include "project/Assembler.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/ParticleField.h"
#include "project/Wind.h"

namespace {

// Item must be a PropertyGroup that can be made without arguments and also derive from Action,
// because one setUp function serves both the item and the bare action.
template <class Item, class Action>
ForceItemCase MakeCase(const char* typeName, const char* name, int32_t menuIndex, void (*setUp)(Action&)) {
    // Value initialization leaves the function members empty. Tests use that as a sign: a case
    // without placedOf or switchShape is passed over where one is needed.
    ForceItemCase c{};
    c.typeName = typeName;
    c.name = name;
    c.menuIndex = menuIndex;
    c.make = [] { return std::unique_ptr<PropertyGroup>(std::make_unique<Item>()); };
    // This casts sideways, from the PropertyGroup base to the Action base of the same object. As a
    // reference cast it throws std::bad_cast on a wrong type instead of giving null.
    c.setUpItem = [setUp](PropertyGroup& item) { setUp(dynamic_cast<Action&>(item)); };
    c.makeBareAction = [setUp] {
        auto action = std::make_unique<Action>();
        setUp(*action);
        return std::unique_ptr<ParticleAction>(std::move(action));
    };
    // The usual value; a case whose binders keep a fixed step has to clear it after MakeCase.
    c.stepsFollowGrid = true;
    return c;
}

// Values the file's six decimals hold exactly.
void SetUpDrag(DragAction& drag) {
    drag.Strength.value = 0.75;
    drag.BoundingShapeUsage.value = 1.0;
    drag.BoundingShape.Size.SetValues(2.0, 2.0, 2.0);
}

// RepelFalloff keeps its default, so one value of this block stays as a new item has it.
void SetUpParticleField(ParticleFieldAction& field) {
    field.CutoffRadius.value = 0.5;
    field.HappyRadius.value = 0.125;
    field.RepelStrength.value = 4.0;
    field.AttractStrength.value = 2.5;
    field.AttractFalloff.value = 2.0;
}

void SetUpWind(WindAction& wind) {
    wind.ForwardStrength.value = 2.5;
    wind.SwirlStrength.value = 1.5;
    wind.InwardStrength.value = 0.5;
    wind.Turbulence.value = 0.25;
    wind.Position.SetValues(0.0, 1.0, 0.0);
    wind.Orientation.SetValues(0.0, -0.5, 0.0);
}

// Line differs from the default Point, so the shape's word in the block changes along with the
// numbers.
void SetUpForceField(ForceFieldAction& field) {
    field.FieldShape = ForceFieldShape::Line;
    field.Strength.value = 2.0;
    field.FalloffExponent.value = -2.0;
    field.Position.SetValues(0.5, 1.0, 0.0);
    field.Orientation.SetValues(0.0, 1.5, 0.0);
}

void SetUpFlocking(FlockingAction& flocking) {
    flocking.Position.SetValues(0.0, 3.0, 0.0);
    flocking.MinAcceleration.value = 1.0;
    flocking.MaxAcceleration.value = 5.0;
    flocking.MinGoalRadius.value = 0.5;
    flocking.MaxGoalRadius.value = 1.5;
    flocking.FalloffPercentage.value = 0.25;
    flocking.MinCutoffSpeed.value = 2.0;
    flocking.MaxCutoffSpeed.value = 4.0;
    flocking.MaxDivergence.value = 0.25;
}

// Without orientation the block goes straight from Position to the item's own values, which is the
// form the flocking goal has.
std::string PlacementLines(bool withOrientation) {
    std::string lines = VectorLines("Position", "", "0.000000", "0.000000", "0.000000");
    if (withOrientation) lines += VectorLines("Orientation", "", "0.000000", "0.000000", "0.000000");
    return lines;
}

// The frame of an item with a bounding shape, and its switch.
template <class Item>
void WithBoundingShape(ForceItemCase& c, Parameter Item::*usage) {
    c.shapeOf = [](PropertyGroup& item) -> ItemPlacement& { return dynamic_cast<Item&>(item).BoundingShape; };
    // The switch is an ordinary Parameter, so on and off are the numbers 1.0 and 0.0. The caller
    // still has to run Update if the item must react.
    c.switchShape = [usage](PropertyGroup& item, bool on) { (dynamic_cast<Item&>(item).*usage).value = on ? 1.0 : 0.0; };
}

// Only for items that derive from ForcePlacement. The cast goes through a reference, so a wrong
// Item throws instead of returning a null that looks like an item without placement.
template <class Item>
void Placed(ForceItemCase& c) {
    c.placedOf = [](PropertyGroup& item) -> ForcePlacement* { return &dynamic_cast<Item&>(item); };
}

// The order of calls is the same in each case function: MakeCase first, since it creates the whole
// struct, then the additions.
ForceItemCase WindCase() {
    ForceItemCase c = MakeCase<Wind, WindAction>("Wind", "Wind", 13, &SetUpWind);
    // The pieces are joined in the order of the block's lines. The keyword of the shape switch is
    // not the same for all items: UseBoundingShape here, BoundingShapeUsage for the force field.
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Wind", serial) + PlacementLines(true) + ParameterLine("ForwardStrength", "5.000000") +
               ParameterLine("SwirlStrength", "0.000000") + ParameterLine("InwardStrength", "0.000000") +
               ParameterLine("Turbulence", "0.000000") + ParameterLine("UseBoundingShape", "0.000000") +
               DefaultBoundingShape();
    };
    // Samples of row ids, not a full list. 272 is 256 + 16, so rows 16 and 30 set one more bit
    // than their neighbours 15, 17, 29 and 31.
    c.masks = {{0, 256},  {1, 256},  {3, 256},  {7, 256},  {8, 256},  {15, 256},
               {16, 272}, {17, 256}, {29, 256}, {30, 272}, {31, 256}, {40, 256}};
    WithBoundingShape<Wind>(c, &Wind::UseBoundingShape);
    Placed<Wind>(c);
    c.shapePositionRow = WindRow::ShapePosition;
    return c;
}

ForceItemCase ForceFieldCase() {
    ForceItemCase c = MakeCase<ForceField, ForceFieldAction>("ForceField", "Force Field", 6, &SetUpForceField);
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Force Field", serial) + PlacementLines(true) + "FieldShape Point\r\n" +
               ParameterLine("Strength", "1.000000") + ParameterLine("FalloffExponent", "-3.000000") +
               ParameterLine("BoundingShapeUsage", "0.000000") + DefaultBoundingShape();
    };
    // The pairs sit around the places where the mask changes: row 3 gives 0, row 4 gives 272 and
    // row 5 gives 0 again.
    c.masks = {{0, 256},  {1, 0},    {3, 0},    {4, 272},  {5, 0},    {6, 256},  {7, 256},
               {14, 256}, {15, 272}, {16, 256}, {17, 256}, {28, 256}, {29, 272}, {30, 0}};
    WithBoundingShape<ForceField>(c, &ForceField::BoundingShapeUsage);
    Placed<ForceField>(c);
    c.shapePositionRow = ForceFieldRow::ShapePosition;
    return c;
}

// Type name and display name differ here. The head of the block carries the display name,
// "Flocking & Swarming".
ForceItemCase FlockingCase() {
    ForceItemCase c = MakeCase<Flocking, FlockingAction>("Flocking", "Flocking & Swarming", 4, &SetUpFlocking);
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Flocking & Swarming", serial) + PlacementLines(false) +
               ParameterLine("MinAcceleration", "0.000000") + ParameterLine("MaxAcceleration", "10.000000") +
               ParameterLine("MinGoalRadius", "0.000000") + ParameterLine("MaxGoalRadius", "0.000000") +
               ParameterLine("FalloffPercentage", "0.000000") + ParameterLine("MinCutoffSpeed", "1000.000000") +
               ParameterLine("MaxCutoffSpeed", "1000.000000") + ParameterLine("MaxDivergence", "0.000000") +
               ParameterLine("BoundingShapeUsage", "0.000000") + DefaultBoundingShape();
    };
    c.masks = {{0, 256},  {1, 0},    {4, 0},    {5, 256},  {6, 256},  {7, 0},    {10, 0},   {11, 256}, {12, 256},
               {15, 256}, {16, 272}, {17, 256}, {18, 256}, {29, 256}, {30, 272}, {31, 0},   {32, 0}};
    WithBoundingShape<Flocking>(c, &Flocking::BoundingShapeUsage);
    Placed<Flocking>(c);
    c.shapePositionRow = FlockingRow::ShapePosition;
    return c;
}

void SetUpAssembler(AssemblerAction& assembler) {
    // A new item has 1000 targets, as its default block shows, so 50 sets this one apart.
    assembler.TargetCount = 50;
    assembler.TimeToAssembleBy.value = 0.5;
    assembler.LagTime.value = 0.25;
    assembler.AffectColor.value = 1.0;
    assembler.TargetColor = 0x0000ff80u;
    assembler.Target.type = SourceType::BoxSurface;
    assembler.Target.Position.SetValues(0.0, 2.0, 0.0);
}

// Laid out like the default bounding shape, but it ends in Ordered, UseNormals and Type where that
// one has Negate and Shape.
std::string DefaultSource() {
    return "Target \r\n{\r\n" + VectorLines("Position", "\t", "0.000000", "0.000000", "0.000000") +
           VectorLines("Orientation", "\t", "0.000000", "0.000000", "0.000000") +
           VectorLines("Size", "\t", "1.000000", "1.000000", "1.000000") +
           "\tOrdered C 0.000000\r\n\tUseNormals C 0.000000\r\n\tType EllipseVolume\r\n}\r\n";
}

// Leaves switchShape and placedOf empty: the target source is always shown and the item has no
// placement of its own. Tests that need either skip this case.
ForceItemCase AssemblerCase() {
    ForceItemCase c = MakeCase<Assembler, AssemblerAction>("Assembler", "Assembler", 0, &SetUpAssembler);
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Assembler", serial) + ParameterLine("UseAge", "1.000000") +
               ParameterLine("LagTime", "0.500000") + ParameterLine("EaseOut", "0.500000") +
               ParameterLine("AffectColor", "0.000000") + ParameterLine("TimeToAssembleBy", "2.000000") +
               "TargetCount 1000\r\nTargetColor (255 255 255 0)\r\n" + ParameterLine("ColorDuration", "0.500000") +
               ParameterLine("UseSourceColor", "0.000000") + DefaultSource();
    };
    c.masks = {{0, 256},  {1, 0},    {3, 0},    {5, 0},    {6, 0},    {11, 0},  {12, 256},
               {13, 256}, {24, 256}, {25, 0},   {26, 0},   {27, 272}, {28, 0}};
    // The target takes the place of the bounding shape, which is why shapeOf returns the common
    // ItemPlacement. Code that wants an ItemFrame must first check switchShape, as this object is
    // not a bounding shape.
    c.shapeOf = [](PropertyGroup& item) -> ItemPlacement& { return dynamic_cast<Assembler&>(item).Target; };
    c.shapePositionRow = AssemblerRow::TargetPosition;
    return c;
}

ForceItemCase DragCase() {
    ForceItemCase c = MakeCase<Drag, DragAction>("Drag", "Drag", 3, &SetUpDrag);
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Drag", serial) + ParameterLine("Strength", "1.000000") +
               ParameterLine("BoundingShapeUsage", "0.000000") + DefaultBoundingShape();
    };
    c.masks = {{0, 256}, {1, 0}, {2, 0}, {3, 0}, {4, 272}, {5, 256}, {6, 256}, {17, 256}, {18, 272}, {19, 0}, {20, 0}};
    WithBoundingShape<Drag>(c, &Drag::BoundingShapeUsage);
    c.shapePositionRow = DragRow::Position;
    // The one case that clears the flag: the steps of this shape's binders do not scale with the
    // grid spacing.
    c.stepsFollowGrid = false;
    return c;
}

// Has a bounding shape but no placement, so placedOf stays empty and only the shape can be dragged
// through this case.
ForceItemCase ParticleFieldCase() {
    ForceItemCase c = MakeCase<ParticleField, ParticleFieldAction>("ParticleField", "Particle Field", 10,
                                                                   &SetUpParticleField);
    c.defaultBlock = [](uint32_t serial) {
        return HeadLines("Particle Field", serial) + ParameterLine("CutoffRadius", "0.100000") +
               ParameterLine("HappyRadius", "0.050000") + ParameterLine("RepelStrength", "1.000000") +
               ParameterLine("RepelFalloff", "3.000000") + ParameterLine("AttractStrength", "1.000000") +
               ParameterLine("AttractFalloff", "3.000000") + ParameterLine("UseBoundingShape", "0.000000") +
               DefaultBoundingShape();
    };
    c.masks = {{0, 256}, {1, 0}, {3, 0}, {8, 0}, {9, 272}, {10, 256}, {11, 256}, {22, 256}, {23, 272}, {24, 0}};
    WithBoundingShape<ParticleField>(c, &ParticleField::UseBoundingShape);
    c.shapePositionRow = ParticleFieldRow::Position;
    return c;
}

}  // namespace

const std::vector<ForceItemCase>& ForceItemCases() {
    // Built on the first call and kept to the end of the program, so references to the table and
    // its entries stay valid. The order here is the order tests walk in; it is not that of the
    // menu indices.
    static const std::vector<ForceItemCase> cases = {AssemblerCase(), DragCase(), WindCase(), ForceFieldCase(), ParticleFieldCase(), FlockingCase()};
    return cases;
}

// The value is text and is copied as it is, so the caller supplies the six decimals: "Strength"
// and "1.000000" give "Strength C 1.000000" and a line end.
std::string ParameterLine(const char* keyword, const char* value) {
    return std::string(keyword) + " C " + value + "\r\n";
}

// The indent goes before each of the six lines, and the components get one tab more. With a tab as
// indent, X therefore starts after two tabs. The space after the keyword is part of the text.
std::string VectorLines(const char* keyword, const char* indent, const char* x, const char* y, const char* z) {
    const std::string in = indent;
    return in + keyword + " \r\n" + in + "{\r\n" + in + "\tX C " + x + "\r\n" + in + "\tY C " + y + "\r\n" + in +
           "\tZ C " + z + "\r\n" + in + "}\r\n";
}

// The three vectors are nested one level down, hence the tab passed as indent; Negate and Shape
// carry the same tab by hand.
std::string DefaultBoundingShape() {
    return "BoundingShape \r\n{\r\n" + VectorLines("Position", "\t", "0.000000", "0.000000", "0.000000") +
           VectorLines("Orientation", "\t", "0.000000", "0.000000", "0.000000") +
           VectorLines("Size", "\t", "1.000000", "1.000000", "1.000000") +
           "\tNegate C 0.000000\r\n\tShape Ellipsoid\r\n}\r\n";
}

// Name, the one linked group and the active flag. The group is written by its serial id, so the
// caller has to pass the id of the group that its Simulation holds.
std::string HeadLines(const char* name, uint32_t serial) {
    return std::string("Name ") + name + "\r\nAffected \r\n{\r\n\tPGroup " + std::to_string(serial) +
           " C 1.000000\r\n}\r\nActive 1\r\n";
}
