#pragma once

#include <array>
#include <cstdint>

#include "engine/ValueSource.h"

class LayoutItem;

// A value that follows one motion channel of a Layout item. The source holds one registry
// reference to its item: it takes over the reference its chooser acquired, takes one of its
// own when copied, and releases it when its item is replaced or the source is destroyed.
class LayoutItemChannelSource : public ValueSource {
public:
    LayoutItemChannelSource() = default;
    // The same item and channel, with a reference of its own.
    LayoutItemChannelSource(const LayoutItemChannelSource& other);
    LayoutItemChannelSource& operator=(const LayoutItemChannelSource&) = delete;
    ~LayoutItemChannelSource() override;

    // 0 without an item; otherwise samples the item at t and returns the channel's value
    // (0 for a channel outside 0 to 30).
    double Evaluate(double t) override;

    LayoutItem* Item() const { return item_; }
    // Takes over one reference to item that the caller acquired (null: no item) and releases
    // the reference to the item held before.
    void AdoptItem(LayoutItem* item);

    int32_t channel = 0;  // see LayoutItemChannelValue

private:
    LayoutItem* item_ = nullptr;
};

// The value of a channel of an item as last sampled: 0-2 position minus pivot, 3-5 rotation,
// 6-8 scale, 9-11 world velocity, 12-14 world angular velocity, 15-18 world orientation
// (w, x, y, z), 19-21 world position, 22-24 world rotation, 25-27 world scale, 28-30 pivot.
// 0 for any other channel.
double LayoutItemChannelValue(const LayoutItem& item, int32_t channel);

// The channels the editors offer, in the order of their menu (the orientation channels are
// not offered).
struct LayoutItemChannelEntry {
    const char* name;
    int32_t channel;
};
extern const std::array<LayoutItemChannelEntry, 27> kLayoutItemChannelMenu;
