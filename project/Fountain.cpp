/*
 * Implements a fountain controller that emits particles from a source: its reaction to edited
 * rows, its drags in the view, and its project file lines. strandCount is the editable number and
 * NumRoots the one that is saved; TakeStrandCount caps the first, copies it to the second and
 * remakes the chains, and both Update and ReadProject go through it. The kParameters table serves
 * both directions of the file: its order fixes the order of writing, while reading looks entries
 * up by keyword and accepts them in any order.
 */
#include "project/Fountain.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"
#include "view3d/ViewGlobals.h"

namespace {

// The Parameters of the file, by keyword.
struct ParameterKeyword {
    const char* keyword;
    // A pointer to member, resolved with this->*, so the table holds no address of a particular
    // fountain.
    Parameter FountainAction::*parameter;
};
constexpr ParameterKeyword kParameters[] = {
    {"InheritVelocity", &FountainAction::InheritVelocity}, {"BirthRate", &FountainAction::BirthRate},
    {"MinSizeFactor", &FountainAction::MinSizeFactor},     {"MaxSizeFactor", &FountainAction::MaxSizeFactor},
    {"UseSourceColor", &FountainAction::UseSourceColor},   {"MinBirthSpeed", &FountainAction::MinBirthSpeed},
    {"MaxBirthSpeed", &FountainAction::MaxBirthSpeed},     {"MinSpreadAngle", &FountainAction::MinSpreadAngle},
    {"MaxSpreadAngle", &FountainAction::MaxSpreadAngle},   {"UseStrands", &FountainAction::UseStrands},
};

// The position of UseSourceColor in kParameters, where WriteValues splits the table. Adding or
// removing an entry ahead of it means changing this number too.
constexpr size_t kUseSourceColorIndex = 4;

bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

}  // namespace

Fountain::Fountain() {
    // Starts the editable number from the count that the action begins with, so the two agree
    // before any edit.
    strandCount = NumRoots;
    SetUp();
    SetName("Fountain");
}

// SetUp must run here as well: the binders hold addresses of values, and this object's binders
// have to point at its own values, not at those of the other.
Fountain::Fountain(const Fountain& other) : ControllerItem(other), strandCount(other.strandCount) { SetUp(); }

void Fountain::SetUp() {
    VectorParameter& basis = BasisDirection;
    basis_.Bind(&basis.X.value, &basis.Y.value, &basis.Z.value);
    basis_.step = PlacementBinders::kAngleStep;
    // Only two values are dragged, the minimum and the maximum angle, so the third has no target.
    spread_.Bind(&MinSpreadAngle.value, &MaxSpreadAngle.value, nullptr);
    spread_.step = PlacementBinders::kAngleStep;
    MakeChains();
}

void Fountain::TakeStrandCount() {
    // The cap is written back to strandCount, so the number being edited and NumRoots are equal
    // afterwards. MakeChains comes last, when the new count is in place.
    strandCount = std::min(strandCount, kMaxStrands);
    NumRoots = strandCount;
    MakeChains();
}

// Does the work that the edited row calls for, then passes the matching flags to FollowEdit. Rows
// outside the cases pass a mask of 0.
uint32_t Fountain::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || Between(rowId, FountainRow::MinimumAngle, FountainRow::BasisBank) ||
        Between(rowId, FountainRow::SourcePosition, FountainRow::SourceScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::UseStrands) {
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::StrandCount) {
        TakeStrandCount();
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::SourceParent) {
        // Sampled before the view flag is passed on, so that the redraw finds the source where its
        // new parent puts it.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::Source) {
        // The parent choice reports the same value as the type choice, so a new parent
        // arrives here too.
        SampleLayoutItems(time);
        // The row number does not tell whether the type or the parent changed, so the drawables
        // and the chains are renewed for both.
        drawables_.Refresh();
        MakeChains();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

int32_t Fountain::Draw(ViewContext& context) {
    if (!enabled) return 0;
    return drawables_.Draw(context, ItemColorsOf(context), IsSelected());
}

DragBinder* Fountain::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    // Only the source's binders follow the grid; the spread and the basis direction keep the angle
    // step given in SetUp.
    sourceBinders_.ScaleSteps(GridSpacing());
    // Both angle rows return the same binder, since spread_ holds the two angles together.
    if (Between(rowId, FountainRow::MinimumAngle, FountainRow::MaximumAngle)) return &spread_;
    if (Between(rowId, FountainRow::BasisDirection, FountainRow::BasisBank))
        return WithComponentLocks(basis_, rowId - FountainRow::BasisDirection);
    // Keeps the subtraction below from handing ForRow a negative row.
    if (rowId < FountainRow::SourcePosition) return nullptr;
    return sourceBinders_.ForRow(rowId - FountainRow::SourcePosition);
}

bool Fountain::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return SourceHitTest(Source, start, end, distance);
}

int Fountain::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteValues(stream);
    if (code != kStreamOk) return code;
    // A 32-bit count has at most ten digits, as in 4294967295, so with its terminator it needs 11
    // of these 24 characters.
    char roots[24];
    std::snprintf(roots, sizeof roots, "%" PRIu32, NumRoots);
    code = stream.WriteKeyValue("NumRoots", roots);
    if (code == kStreamOk) code = stream.WriteKey("Source");
    if (code == kStreamOk) code = WriteParticleSource(stream, Source);
    return code;
}

// The Parameters in the file's order, with the colour after the size factors and the basis
// direction after the colour switch.
int Fountain::WriteValues(ProjectFileStream& stream) {
    // Writes the entries from first up to, but not including, last, each as a keyword followed by
    // its value, and stops at the first failure.
    const auto parameters = [&](size_t first, size_t last) {
        int code = kStreamOk;
        for (size_t i = first; i < last && code == kStreamOk; ++i) {
            code = stream.WriteKey(kParameters[i].keyword);
            if (code == kStreamOk) code = WriteParameter(stream, this->*kParameters[i].parameter);
        }
        return code;
    };
    // Entries 0 to 3, from InheritVelocity to MaxSizeFactor.
    int code = parameters(0, kUseSourceColorIndex);
    if (code == kStreamOk) code = stream.WriteKey("BirthColor");
    if (code == kStreamOk) code = WriteColor(stream, BirthColor);
    // A range of one entry, index 4, which is UseSourceColor.
    if (code == kStreamOk) code = parameters(kUseSourceColorIndex, kUseSourceColorIndex + 1);
    if (code == kStreamOk) code = stream.WriteKey("BasisDirection");
    if (code == kStreamOk) code = WriteVectorParameter(stream, BasisDirection);
    // The remaining entries, 5 to 9, from MinBirthSpeed to UseStrands. Taking the end from the
    // table's size lets an entry added at the end be written without a change here.
    if (code == kStreamOk) code = parameters(kUseSourceColorIndex + 1, std::size(kParameters));
    return code;
}

// Returns the address of this fountain's own value, for ReadProject to fill, or null for a keyword
// that is not in the table, which lets ReadProject try its other keywords.
Parameter* Fountain::ParameterOf(const String& keyword) {
    for (const ParameterKeyword& entry : kParameters)
        if (keyword.Equals(entry.keyword)) return &(this->*entry.parameter);
    return nullptr;
}

bool Fountain::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (Parameter* parameter = ParameterOf(keyword)) return Consumed(ReadParameter(stream, *parameter));
    if (keyword.Equals("BirthColor")) return Consumed(ReadColor(stream, BirthColor));
    if (keyword.Equals("BasisDirection")) return Consumed(ReadVectorParameter(stream, BasisDirection));
    if (keyword.Equals("NumRoots")) {
        // Read as a number of any size, so that a count past 32 bits is kept to the largest.
        double count = 0.0;
        // NaN needs its own test, because std::clamp would return it unchanged and its conversion
        // to an integer is undefined. A count of -3 becomes 0 and 1e12 becomes kMaxStrands; a
        // fraction is cut off. If the read fails, strandCount keeps its value.
        if (stream.ReadDouble(count) == kStreamOk && !std::isnan(count))
            strandCount = static_cast<uint32_t>(std::clamp(count, 0.0, static_cast<double>(kMaxStrands)));
        // Runs whether or not a number was read, so that leftover text on the line is not taken
        // for the next keyword.
        static_cast<void>(stream.SkipLine());
        TakeStrandCount();
        return true;
    }
    if (!keyword.Equals("Source")) return false;
    ReadParticleSource(stream, Source);
    // The drawables are refreshed after the read, so that they follow the source just loaded.
    drawables_.Refresh();
    return true;
}

// Position, Rotation and Size go to the particle source, as it is the source that has a place in
// the view. BirthSpeed and SpreadAngle each supply both a minimum and a maximum from one row.
// False reports a keyword that is not imported here.
bool Fountain::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Position")) return ImportVector(value, Source.Position);
    if (keyword.Equals("Rotation")) return ImportVector(value, Source.Orientation);
    if (keyword.Equals("Size")) return ImportVector(value, Source.Size);
    if (keyword.Equals("InheritVelocity")) return ImportValues(value, {&InheritVelocity});
    if (keyword.Equals("BirthRate")) return ImportValues(value, {&BirthRate});
    if (keyword.Equals("BirthSpeed")) return ImportValues(value, {&MinBirthSpeed, &MaxBirthSpeed});
    if (keyword.Equals("SpreadAngle")) return ImportValues(value, {&MinSpreadAngle, &MaxSpreadAngle});
    return false;
}
