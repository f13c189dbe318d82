#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/ParticleRecord.h"
#include "engine/RecordAction.h"

// Writes every record's final colour: the base colour with the three colour layers mixed
// over it in order (collision, assembler, death fade), the last step of each sub-step.
class ColorMixStep : public RecordAction {
public:
    ColorMixStep() { order = ActionOrder::kColorMix; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;

    // The work on one record.
    static void MixRecord(ParticleRecord& record) {
        record.finalColor = HasLayerWeight(record) ? MixedColor(record) : record.baseColor;
    }

private:
    // The weights are the odd bytes of the layers (see ColorLayerWeightIndex), so in each
    // little-endian 64-bit word of the layers they are the bytes this mask keeps.
    static_assert(std::endian::native == std::endian::little);
    static_assert(sizeof(ParticleRecord::colorLayers) == 3 * sizeof(uint64_t));
    static constexpr uint64_t kWeightBytes = 0xff00ff00ff00ff00ull;

    // With every weight 0 each blend gives back its channel exactly (see MixedColor), so the
    // mix is the base colour itself; most records carry no layer, and this skips the call
    // and its blends.
    static bool HasLayerWeight(const ParticleRecord& record) {
        return ((LayerWord(record, 0) | LayerWord(record, 1) | LayerWord(record, 2)) & kWeightBytes) != 0;
    }
    // The k-th 64-bit word of the layers, read into a register rather than through memory.
    static uint64_t LayerWord(const ParticleRecord& record, int k) {
        uint64_t word;
        std::memcpy(&word, record.colorLayers.data() + k * sizeof(word), sizeof(word));
        return word;
    }
    static uint32_t MixedColor(const ParticleRecord& record);
};
