/*
 * Describes the displacement options as a table of rows and hands it to the shared playback sheet,
 * which does all the work. Each number row is tied to a member of the record and each flag row to
 * a flag constant, both at compile time.
 */
#include "scene/pages/DisplacementOptionsSheet.h"

#include <array>
#include <limits>

#include "scene/pages/OptionRecordFields.h"

namespace {

using Record = DisplacementRecord;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The first values run from 1 to 15 without a gap. The array size is written out, so it must
// change along with the rows: one row too many does not compile, and one too few leaves an empty
// row at the end.
const std::array<OptionRowSpec<Record>, 15> kRows = {{
    {1, "Effect File (.zdm)", OptionRowKind::EffectFile},
    {2, "Effect File Stats", OptionRowKind::Statistics},
    NumberRow<Record, &Record::effectStartFrame>(3, "Effect Start Frame"),
    NumberRow<Record, &Record::effectEndFrame>(4, "Effect End Frame"),
    NumberRow<Record, &Record::repeatCount>(5, "Effect Repeat Count", OptionRowKind::Unsigned, 0.0, 65535.0),
    NumberRow<Record, &Record::sceneFirstFrame>(6, "Scene First Frame"),
    NumberRow<Record, &Record::sceneLastFrame>(7, "Scene Last Frame"),
    FlagRow<Record, kDisplaceAlignWithStrands>(8, "Align With Strands"),
    FlagRow<Record, kDisplaceAlignToPath>(9, "Align To Path"),
    NumberRow<Record, &Record::lookAhead>(10, "Look-ahead", OptionRowKind::Unsigned, 0.0, 4294967295.0, "f"),
    FlagRow<Record, kDisplaceUseParticleSize>(11, "Use Particle Size"),
    NumberRow<Record, &Record::sizeFactor>(12, "Size Factor", OptionRowKind::Real, -kInfinity, kInfinity, "%%", "%",
                                           0.001),
    FlagRow<Record, kDisplaceUseStrands>(13, "Use Strands"),
    FlagRow<Record, kDisplaceStrandsOnly>(14, "Use Strands Only"),
    FlagRow<Record, kDisplaceBeforeBones>(15, "Before-Bone Modifications"),
}};

}  // namespace

DisplacementOptionsSheet::DisplacementOptionsSheet(Control* parent, const PropertySheet& model)
    : PlaybackOptionSheet(parent, model, kRows) {}
