#pragma once

#include <cstdint>

#include "platform/HostIds.h"

// "LW Item Info": the scene's items by type, their names and their motion. Entries are
// numbered as the host numbers them; the gaps are entries nobody calls.

enum class ItemType : int32_t {
    Object = 0,
    Light = 1,
    Camera = 2,
    Bone = 3,
};

// What `param` reads into its three doubles; positions in metres, angles in radians.
enum class ItemParam : int32_t {
    Position = 1,       // position relative to the parent
    RightAxis = 2,      // world right (x) axis, as long as the item's world scale along it
    UpAxis = 3,         // world up (y) axis, likewise
    ForwardAxis = 4,    // world forward (z) axis, likewise
    Rotation = 5,       // heading, pitch and bank relative to the parent
    Scaling = 6,        // scale relative to the parent
    Pivot = 7,          // pivot point in the item's own space
    WorldPosition = 8,  // where the pivot point lies in the world
};

struct ItemInfo {
    static constexpr const char* kName = "LW Item Info";

    // 1: the first item of a type, or 0. For bones, the first bone of the object `parent`;
    // the other types ignore `parent` (pass 0).
    HostItemId (*first)(ItemType type, HostItemId parent);
    // 2: the next item of the same type (bones: of the same object), or 0 after the last.
    HostItemId (*next)(HostItemId item);
    // 9: the item's name as the host shows it (a clone suffix " (n)" included), or null for
    // an unknown identifier. Valid while the item exists.
    const char* (*name)(HostItemId item);
    // 10: the item's parameter at `time` (seconds) into out[0..2]; zeros for an unknown item.
    void (*param)(HostItemId item, ItemParam code, double time, double out[3]);
};
