#include "engine/ColorMixStep.h"

#include <cstring>

#include "engine/ParticleBuffer.h"

namespace {

// The four channels of a colour, or a layer's four values or weights, in 16-bit lanes. A
// blend's terms and their sum stay within 255 x 255 = 65,025, so the lanes never wrap, and
// the lane-wise division by 255 is the truncating integer division of each channel's own.
using ChannelLanes = uint16_t __attribute__((vector_size(kColorChannelCount * sizeof(uint16_t))));
using ChannelBytes = uint8_t __attribute__((vector_size(kColorChannelCount)));

// Layer k's value and weight bytes of channel c as value | weight << 8: the two lie side by
// side, value first (see ColorLayerValueIndex), and the words are little-endian.
uint16_t LayerPair(const ParticleRecord& record, int c, int k) {
    static_assert(ColorLayerWeightIndex(0, 0) == ColorLayerValueIndex(0, 0) + 1);
    uint16_t pair;
    std::memcpy(&pair, record.colorLayers.data() + ColorLayerValueIndex(c, k), sizeof(pair));
    return pair;
}

// The bytes of layer k's weights within the j-th 64-bit word of the layers.
constexpr uint64_t LayerWeightBytes(int k, int j) {
    uint64_t mask = 0;
    for (int c = 0; c < kColorChannelCount; ++c) {
        const int at = ColorLayerWeightIndex(c, k);
        if (at / 8 == j) mask |= uint64_t{0xff} << (8 * (at % 8));
    }
    return mask;
}

// Whether the three layers' weight bytes make up `weights` in each of the three words.
constexpr bool LayersMakeUp(uint64_t weights) {
    for (int j = 0; j < 3; ++j)
        if ((LayerWeightBytes(0, j) | LayerWeightBytes(1, j) | LayerWeightBytes(2, j)) != weights) return false;
    return true;
}

}  // namespace

// For each layer in order and each channel: weight 0 keeps the channel, 255 replaces it with
// the layer's value, anything between blends (channel x (255 - w) + value x w) / 255 with the
// integer division truncating. The blend alone gives all three: at w = 0 it is
// channel x 255 / 255, at w = 255 value x 255 / 255, both exact; so there is no branch, the
// four channels of a layer blend side by side, and a layer whose four weights are 0 is
// skipped whole. A channel stays within 0..255 throughout.
uint32_t ColorMixStep::MixedColor(const ParticleRecord& record) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(LayersMakeUp(kWeightBytes));  // the mask HasLayerWeight tests first
    ChannelBytes base;
    std::memcpy(&base, &record.baseColor, sizeof(base));
    ChannelLanes channels = __builtin_convertvector(base, ChannelLanes);
    const uint64_t words[] = {LayerWord(record, 0), LayerWord(record, 1), LayerWord(record, 2)};
    for (int k = 0; k < kColorLayerCount; ++k) {
        const uint64_t weightBytes = (words[0] & LayerWeightBytes(k, 0)) | (words[1] & LayerWeightBytes(k, 1)) |
                                     (words[2] & LayerWeightBytes(k, 2));
        if (weightBytes == 0) continue;
        const ChannelLanes pairs = {LayerPair(record, 0, k), LayerPair(record, 1, k), LayerPair(record, 2, k),
                                    LayerPair(record, 3, k)};
        const ChannelLanes weights = pairs >> 8;
        const ChannelLanes values = pairs & 0xff;
        channels = (channels * (255 - weights) + values * weights) / 255;
    }
    const ChannelBytes mixed = __builtin_convertvector(channels, ChannelBytes);
    uint32_t color;
    std::memcpy(&color, &mixed, sizeof(color));
    return color;
}

void ColorMixStep::ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) {
    ParticleRecord* records = buffer.Records().data();
    for (uint32_t i = begin; i < end; ++i) MixRecord(records[i]);
}
