#include "project/Hair.h"

#include <algorithm>
#include <array>

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"

namespace {

bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

// The hair's own Parameters, by keyword, in the file's order after the Fountain's.
struct ParameterKeyword {
    const char* keyword;
    Parameter HairAction::*parameter;
};
constexpr std::array<ParameterKeyword, 4> kHairParameters = {{
    {"AnchorRoots", &HairAction::AnchorRoots},
    {"UseConstraints", &HairAction::UseConstraints},
    {"LinearStrength", &HairAction::LinearStrength},
    {"AngularStrength", &HairAction::AngularStrength},
}};

}  // namespace

FountainHair::FountainHair() {
    SetUp();
    SetName("Hair");
}

FountainHair::FountainHair(const FountainHair& other) : ControllerItem(other), strandCount(other.strandCount) {
    SetUp();
}

FountainHair::~FountainHair() {
    if (Simulation* simulation = RegisteredWith()) Withdraw(*simulation, dynamics);
}

// The base registered the emitter alone while it was being made.
void FountainHair::SetUp() {
    if (Simulation* simulation = RegisteredWith()) Register(*simulation, dynamics);
    TakeStrandCount();
    MakeChains();
}

void FountainHair::TakeStrandCount() {
    strandCount = std::min(strandCount, kMaxEmitterStrands);
    NumRoots = strandCount;
}

void FountainHair::Activate(Simulation& simulation) {
    ControllerItem::Activate(simulation);
    Register(simulation, dynamics);
}

void FountainHair::Deactivate(Simulation& simulation) {
    ControllerItem::Deactivate(simulation);
    Withdraw(simulation, dynamics);
}

uint32_t FountainHair::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || Between(rowId, HairRow::MinimumAngle, HairRow::BasisBank) || Between(rowId, HairRow::SourcePosition, HairRow::SourceScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::StrandCount) {
        TakeStrandCount();
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::SourceParent) {
        // A new parent moves the source.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::Source) {
        // The parent choice reports the same value as the type choice.
        SampleLayoutItems(time);
        drawables_.Refresh();
        MakeChains();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

int32_t FountainHair::Draw(ViewContext& context) {
    if (!enabled) return 0;
    return drawables_.Draw(context, ItemColorsOf(context), IsSelected());
}

DragBinder* FountainHair::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    return binders_.ForRow({HairRow::MinimumAngle, HairRow::BasisDirection, HairRow::SourcePosition}, rowId);
}

bool FountainHair::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return SourceHitTest(Source, start, end, distance);
}

int FountainHair::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteEmitterValues(stream, *this, strandCount);
    for (const ParameterKeyword& entry : kHairParameters) {
        if (code == kStreamOk) code = stream.WriteKey(entry.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, this->*entry.parameter);
    }
    return code;
}

bool FountainHair::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (ReadEmitterValue(stream, *this, keyword)) return true;
    for (const ParameterKeyword& entry : kHairParameters)
        if (keyword == entry.keyword) return Consumed(ReadParameter(stream, this->*entry.parameter));
    if (keyword == "NumRoots") {
        strandCount = ReadStrandCount(stream, strandCount);
        TakeStrandCount();
        return true;
    }
    if (!(keyword == "Source")) return false;
    ReadParticleSource(stream, Source);
    drawables_.Refresh();
    return true;
}
