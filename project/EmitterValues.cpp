/*
 * Writes the emitter values kept in the project file and reads them back by keyword. One table
 * ties each Parameter's keyword to its member: writing walks it in slices, with the colour and the
 * basis direction put between them, while reading searches the whole of it. Writing stops at the
 * first failing code and returns it. The strand count is passed in and out by value.
 */
#include "project/EmitterValues.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/FountainAction.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/SharedItemBlocks.h"

namespace {

// The Parameters of the file, by keyword.
struct ParameterKeyword {
    const char* keyword;
    // A pointer to member lets one constant table serve every emitter.
    Parameter FountainAction::*parameter;
};
constexpr ParameterKeyword kParameters[] = {
    {"InheritVelocity", &FountainAction::InheritVelocity}, {"BirthRate", &FountainAction::BirthRate},
    {"MinSizeFactor", &FountainAction::MinSizeFactor},     {"MaxSizeFactor", &FountainAction::MaxSizeFactor},
    {"UseSourceColor", &FountainAction::UseSourceColor},   {"MinBirthSpeed", &FountainAction::MinBirthSpeed},
    {"MaxBirthSpeed", &FountainAction::MaxBirthSpeed},     {"MinSpreadAngle", &FountainAction::MinSpreadAngle},
    {"MaxSpreadAngle", &FountainAction::MaxSpreadAngle},   {"UseStrands", &FountainAction::UseStrands},
};

// This must stay the index of UseSourceColor in the table. Entries 0 to 3 are written before
// BirthColor, entry 4 after it, and entries 5 to 9 after BasisDirection, so inserting or moving an
// entry can shift the file's order.
constexpr size_t kUseSourceColorIndex = 4;

// Writes the entries from first up to, but not including, last; an empty range gives kStreamOk.
int WriteParameters(ProjectFileStream& stream, FountainAction& emitter, size_t first, size_t last) {
    int code = kStreamOk;
    for (size_t i = first; i < last && code == kStreamOk; ++i) {
        code = stream.WriteKey(kParameters[i].keyword);
        if (code == kStreamOk) code = WriteParameter(stream, emitter.*kParameters[i].parameter);
    }
    return code;
}

}  // namespace

// The colour after the size factors and the basis direction after the colour switch.
int WriteEmitterValues(ProjectFileStream& stream, FountainAction& emitter, uint32_t strandCount) {
    int code = WriteParameters(stream, emitter, 0, kUseSourceColorIndex);
    if (code == kStreamOk) code = stream.WriteKey("BirthColor");
    if (code == kStreamOk) code = WriteColor(stream, emitter.BirthColor);
    if (code == kStreamOk) code = WriteParameters(stream, emitter, kUseSourceColorIndex, kUseSourceColorIndex + 1);
    if (code == kStreamOk) code = stream.WriteKey("BasisDirection");
    if (code == kStreamOk) code = WriteVectorParameter(stream, emitter.BasisDirection);
    if (code == kStreamOk) code = WriteParameters(stream, emitter, kUseSourceColorIndex + 1, std::size(kParameters));
    if (code != kStreamOk) return code;
    // A 32-bit count has at most ten digits, so it fits with its terminator.
    char roots[24];
    std::snprintf(roots, sizeof roots, "%" PRIu32, strandCount);
    code = stream.WriteKeyValue("NumRoots", roots);
    if (code == kStreamOk) code = stream.WriteKey("Source");
    if (code == kStreamOk) code = WriteParticleSource(stream, emitter.Source);
    return code;
}

bool ReadEmitterValue(ProjectFileStream& stream, FountainAction& emitter, const String& keyword) {
    for (const ParameterKeyword& entry : kParameters)
        if (keyword.Equals(entry.keyword)) {
            // The result of the read is dropped: true means that the keyword was known, not that
            // its value could be read.
            static_cast<void>(ReadParameter(stream, emitter.*entry.parameter));
            return true;
        }
    if (keyword.Equals("BirthColor")) {
        static_cast<void>(ReadColor(stream, emitter.BirthColor));
        return true;
    }
    if (!keyword.Equals("BasisDirection")) return false;
    static_cast<void>(ReadVectorParameter(stream, emitter.BasisDirection));
    return true;
}

// Read as a number of any size, so that a count past 32 bits is kept to the largest.
uint32_t ReadStrandCount(ProjectFileStream& stream, uint32_t count) {
    double read = 0.0;
    // Converting NaN to an integer is undefined and clamp would let it through, so NaN leaves the
    // given count. Otherwise -5 becomes 0, 2.9 becomes 2 and 5000000000 becomes 100000.
    if (stream.ReadDouble(read) == kStreamOk && !std::isnan(read))
        count = static_cast<uint32_t>(std::clamp(read, 0.0, static_cast<double>(kMaxEmitterStrands)));
    // The line is skipped whether or not a number was read.
    static_cast<void>(stream.SkipLine());
    return count;
}
