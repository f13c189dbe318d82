#pragma once

#include <cstdint>
#include <span>

#include "platform/CompanionRecords.h"
#include "scene/pages/PlaybackOptionSheet.h"

// The options of the companion's item-motion instances on the selected items. "Enumerate"
// numbers their particle indexes from a start; "Randomize" gives each a random spin or size
// between two limits.
class MotionOptionsSheet : public PlaybackOptionSheet<ItemMotionRecord> {
public:
    MotionOptionsSheet(Control* parent, const PropertySheet& model);

    // The dialogs, run modally; on OK the records change and the row is refreshed.
    virtual void OpenStartIndexDialog();
    virtual void OpenSpinSpeedLimits();
    virtual void OpenSpinHeadingLimits();
    virtual void OpenSpinPitchLimits();
    virtual void OpenSizeFactorLimits();

    static constexpr int32_t kParticleIndexRow = 8;
    static constexpr int32_t kSpinSpeedRow = 13;
    static constexpr int32_t kSpinHeadingRow = 14;
    static constexpr int32_t kSpinPitchRow = 15;
    static constexpr int32_t kSizeFactorRow = 17;

protected:
    void OnRowButton(int32_t id) override;

private:
    void OpenRandomLimits(int32_t row);
};

// The first record's particle index := start, the next one's start + 1, and so on.
void NumberParticleIndexes(std::span<ItemMotionRecord* const> records, uint32_t start);
// Each record's field := lower + (upper - lower) x r / 2147483647, with r the next random
// number, drawn afresh for each record in order.
void RandomizeRecords(std::span<ItemMotionRecord* const> records, double lower, double upper,
                      void (*write)(ItemMotionRecord&, double));
