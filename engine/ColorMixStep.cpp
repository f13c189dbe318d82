#include "engine/ColorMixStep.h"

#include "engine/ParticleBuffer.h"

// For each layer in order and each channel: weight 0 keeps the channel, 255 replaces it with
// the layer's value, anything between blends (channel x (255 - w) + value x w) / 255 with the
// integer division truncating. The blend alone gives all three: at w = 0 it is
// channel x 255 / 255, at w = 255 value x 255 / 255, both exact; so there is no branch within
// a layer and its loop vectorises, and a layer whose four weights are 0 is skipped whole.
// A channel stays within 0..255 throughout.
uint32_t ColorMixStep::MixedColor(const ParticleRecord& record) {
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

void ColorMixStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    for (uint32_t i = begin; i < end; ++i) MixRecord(records[i]);
}
