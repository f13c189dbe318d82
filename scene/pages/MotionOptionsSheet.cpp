/*
 * Defines the option table for item-motion records and the two bulk edits its buttons start. The
 * table goes to the base sheet, which builds the rows, reads and writes the records, and reports a
 * click on a row's button through OnRowButton. From there a modal dialog asks for a start index or
 * two limits, a helper writes straight into the affected records, and the row is refreshed to show
 * the result. The ids in the table, the row constants in the header and the ids used by the base
 * must agree.
 */
#include "scene/pages/MotionOptionsSheet.h"

#include <array>
#include <limits>

#include "foundation/Random.h"
#include "scene/pages/OptionDialogs.h"
#include "scene/pages/OptionRecordFields.h"

namespace {

using Record = ItemMotionRecord;

// Marks an open end of a range: the row's editor does not clamp there, and RandomLimitsDialog
// swaps an infinite minimum for the lowest finite double.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265359;
constexpr double kAngleStep = 0.0017453292519944445;  // a tenth of a degree

template <auto Field>
constexpr OptionRowSpec<Record> AngleRow(int32_t id, const char* label, const char* units, const char* shown) {
    return NumberRow<Record, Field>(id, label, OptionRowKind::Real, -kInfinity, kInfinity, units, shown, kAngleStep,
                                    "Randomize");
}

// In display order; the ids are the rows' own.
const std::array<OptionRowSpec<Record>, 17> kRows = {{
    {1, "Effect File (.zdm)", OptionRowKind::EffectFile},
    {2, "Effect File Stats", OptionRowKind::Statistics},
    NumberRow<Record, &Record::effectStartFrame>(3, "Effect Start Frame"),
    NumberRow<Record, &Record::effectEndFrame>(4, "Effect End Frame"),
    NumberRow<Record, &Record::repeatCount>(5, "Effect Repeat Count", OptionRowKind::Unsigned, 0.0, 65535.0),
    NumberRow<Record, &Record::particleIndex>(8, "Particle Index", OptionRowKind::Unsigned, 0.0, 4294967295.0,
                                              nullptr, nullptr, 1.0, "Enumerate"),
    NumberRow<Record, &Record::sceneFirstFrame>(6, "Scene First Frame"),
    NumberRow<Record, &Record::sceneLastFrame>(7, "Scene Last Frame"),
    FlagRow<Record, kMotionAlignWithStrands>(9, "Align With Strands"),
    FlagRow<Record, kMotionAlignToPath>(10, "Align To Path"),
    NumberRow<Record, &Record::lookAhead>(11, "Look-ahead", OptionRowKind::Unsigned, 0.0, 4294967295.0, "f"),
    NumberRow<Record, &Record::autoSpin>(12, "Auto-Spin", OptionRowKind::Flag),
    AngleRow<&Record::spinSpeed>(13, "Spin Speed", "rad/s", "deg/s"),
    AngleRow<&Record::spinHeading>(14, "Spin Axis Heading", "rad", "deg"),
    AngleRow<&Record::spinPitch>(15, "Spin Axis Pitch", "rad", "deg"),
    FlagRow<Record, kMotionUseParticleSize>(16, "Use Particle Size"),
    NumberRow<Record, &Record::sizeFactor>(17, "Size Factor", OptionRowKind::Real, 0.0, kInfinity, "%%", "%", 0.001,
                                           "Randomize"),
}};

// What a "Randomize" dialog offers for each row.
struct RandomLimits {
    int32_t row;
    const char* units;
    const char* shown;
    // Only minimum restricts what the user may enter; lower and upper are where the fields start,
    // so spin speed opens at 0 to 180 deg/s. RandomizeRecords bypasses the row's editor, so
    // minimum has to match the row's own in kRows.
    double minimum, lower, upper, dragStep;
    void (*write)(Record&, double);
};

const std::array<RandomLimits, 4> kRandomLimits = {{
    {MotionOptionsSheet::kSpinSpeedRow, "rad/s", "deg/s", -kInfinity, 0.0, kPi, kAngleStep, &WriteRecordField<Record, &Record::spinSpeed>},
    {MotionOptionsSheet::kSpinHeadingRow, "rad", "deg", -kInfinity, -kPi, kPi, kAngleStep, &WriteRecordField<Record, &Record::spinHeading>},
    {MotionOptionsSheet::kSpinPitchRow, "rad", "deg", -kInfinity, -kPi, kPi, kAngleStep, &WriteRecordField<Record, &Record::spinPitch>},
    {MotionOptionsSheet::kSizeFactorRow, "%%", "%", 0.0, 0.1, 1.0, 0.001, &WriteRecordField<Record, &Record::sizeFactor>},
}};

}  // namespace

// Start 10 with three records gives 10, 11 and 12. The count is unsigned, so the index after
// 4294967295 is 0.
void NumberParticleIndexes(std::span<ItemMotionRecord* const> records, uint32_t start) {
    uint32_t index = start;
    for (ItemMotionRecord* record : records) record->particleIndex = index++;
}

void RandomizeRecords(std::span<ItemMotionRecord* const> records, double lower, double upper,
                      void (*write)(ItemMotionRecord&, double)) {
    // The span is a double, so nothing is rounded to whole numbers: with limits 0.1 and 1.0, r = 0
    // gives 0.1 and r = 2147483647 gives 1.0. Limits entered in reverse order also work, since the
    // span is then negative.
    for (ItemMotionRecord* record : records) write(*record, lower + (upper - lower) * RandomNext() / 2147483647.0);
}

// The base keeps only a span, which holds because kRows has static storage.
MotionOptionsSheet::MotionOptionsSheet(Control* parent, const PropertySheet& model)
    : PlaybackOptionSheet(parent, model, kRows) {}

void MotionOptionsSheet::OnRowButton(int32_t id) {
    switch (id) {
        case kParticleIndexRow: OpenStartIndexDialog(); break;
        case kSpinSpeedRow: OpenSpinSpeedLimits(); break;
        case kSpinHeadingRow: OpenSpinHeadingLimits(); break;
        case kSpinPitchRow: OpenSpinPitchLimits(); break;
        case kSizeFactorRow: OpenSizeFactorLimits(); break;
        default: break;
    }
}

void MotionOptionsSheet::OpenStartIndexDialog() {
    StartIndexDialog dialog;
    if (dialog.RunModal() <= 0) return;
    // The span refers to a temporary vector that lasts until the call returns, so the helper must
    // not keep it. Records are gathered after the dialog closes and numbered in tree order.
    NumberParticleIndexes(AffectedRecords(), dialog.StartingIndex());
    RefreshRow(kParticleIndexRow);
}

void MotionOptionsSheet::OpenSpinSpeedLimits() { OpenRandomLimits(kSpinSpeedRow); }
void MotionOptionsSheet::OpenSpinHeadingLimits() { OpenRandomLimits(kSpinHeadingRow); }
void MotionOptionsSheet::OpenSpinPitchLimits() { OpenRandomLimits(kSpinPitchRow); }
void MotionOptionsSheet::OpenSizeFactorLimits() { OpenRandomLimits(kSizeFactorRow); }

// A row without an entry in kRandomLimits opens nothing; a cancelled dialog leaves the records as
// they were.
void MotionOptionsSheet::OpenRandomLimits(int32_t row) {
    for (const RandomLimits& limits : kRandomLimits) {
        if (limits.row != row) continue;
        RandomLimitsDialog dialog(limits.units, limits.shown, limits.minimum, limits.lower, limits.upper, limits.dragStep);
        if (dialog.RunModal() <= 0) return;
        RandomizeRecords(AffectedRecords(), dialog.Lower(), dialog.Upper(), limits.write);
        RefreshRow(row);
        return;
    }
}
