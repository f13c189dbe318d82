/*
 * Handles edits, drags and the project file for the hair emitter, adding the strands' dynamics to
 * what its base shares with other strand emitters. One keyword table drives both writing and
 * reading of the hair's own parameters.
 */
#include "project/Hair.h"

#include <array>

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"

namespace {

// Both ends are included.
bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

// The hair's own Parameters, by keyword, in the file's order after the Fountain's.
struct ParameterKeyword {
    // The keyword is the text stored in project files, so renaming one leaves its value unread in
    // files already saved.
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

FountainHair::FountainHair() : StrandEmitterItem(10) { SetName("Hair"); }

uint32_t FountainHair::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    // Covers rows 9 to 14, the spread and basis, and 21 to 32, the source's placement.
    if (rowId == 0 || Between(rowId, HairRow::MinimumAngle, HairRow::BasisBank) ||
        Between(rowId, HairRow::SourcePosition, HairRow::SourceScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::StrandCount) {
        // The edited count is taken before the chains are made from the strands.
        TakeStrandCount();
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::SourceParent) {
        // A new parent moves the source.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == HairRow::Source) {
        TakeSource(time);
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

DragBinder* FountainHair::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    // The three numbers are the first rows of their blocks: 9, 11 and 21.
    return DragFor({HairRow::MinimumAngle, HairRow::BasisDirection, HairRow::SourcePosition}, rowId);
}

int FountainHair::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteEmitterValues(stream, *this, strandCount);
    // After a failure the loop runs on without writing, so the first error code survives.
    for (const ParameterKeyword& entry : kHairParameters) {
        if (code == kStreamOk) code = stream.WriteKey(entry.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, this->*entry.parameter);
    }
    return code;
}

bool FountainHair::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // The shared readers come first, and the hair's table sees only keywords they did not take.
    // False reports an unknown keyword.
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (ReadEmitter(stream, keyword)) return true;
    for (const ParameterKeyword& entry : kHairParameters)
        if (keyword == entry.keyword) return Consumed(ReadParameter(stream, this->*entry.parameter));
    return false;
}
