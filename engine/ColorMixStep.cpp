#include "engine/ColorMixStep.h"

#include <bit>
#include <cstring>

#include "engine/ParticleBuffer.h"

namespace {

// For each layer in order and each channel: weight 0 keeps the channel, 255 replaces it with
// the layer's value, anything between blends (channel x (255 - w) + value x w) / 255 with the
// integer division truncating. The blend alone gives all three: at w = 0 it is
// channel x 255 / 255, at w = 255 value x 255 / 255, both exact; so there is no branch within
// a layer and its loop vectorises, and a layer whose four weights are 0 is skipped whole.
// A channel stays within 0..255 throughout.
inline uint32_t MixedColor(const ParticleRecord& record) {
    uint32_t channels[kColorChannelCount];
    for (int c = 0; c < kColorChannelCount; ++c) channels[c] = (record.baseColor >> (8 * c)) & 0xffu;
    for (int k = 0; k < kColorLayerCount; ++k) {
        uint32_t weights = 0;
        for (int c = 0; c < kColorChannelCount; ++c) weights |= record.colorLayers[ColorLayerWeightIndex(c, k)];
        if (weights == 0) continue;
        for (int c = 0; c < kColorChannelCount; ++c) {
            const uint32_t weight = record.colorLayers[ColorLayerWeightIndex(c, k)];
            const uint32_t value = record.colorLayers[ColorLayerValueIndex(c, k)];
            channels[c] = (channels[c] * (255 - weight) + value * weight) / 255;
        }
    }
    return channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
}

// The weights are the odd bytes of the layers (see ColorLayerWeightIndex), so in each
// little-endian 64-bit word of the layers they are the bytes this mask keeps.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(ParticleRecord::colorLayers) == 3 * sizeof(uint64_t));
constexpr uint64_t kWeightBytes = 0xff00ff00ff00ff00ull;

// With every weight 0 each blend gives back its channel exactly (see MixedColor), so the
// mix is the base colour itself; most records carry no layer, and this skips their twelve
// divisions.
inline bool HasLayerWeight(const ParticleRecord& record) {
    uint64_t words[3];
    std::memcpy(words, record.colorLayers.data(), sizeof(words));
    return ((words[0] | words[1] | words[2]) & kWeightBytes) != 0;
}

}  // namespace

void ColorMixStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    for (uint32_t i = begin; i < end; ++i) {
        ParticleRecord& record = records[i];
        record.finalColor = HasLayerWeight(record) ? MixedColor(record) : record.baseColor;
    }
}
