#pragma once

#include <cstdint>

#include "platform/HostIds.h"

// The option records that the companion playback plug-in keeps for each handler instance it
// runs, edited in place by the plug-in. Both sides use these definitions; only the fields
// named here are shared, everything else of a record is the companion's own.

class EffectFile;          // an open effect file, shared by both sides (formats/)
class EffectFileRegistry;  // the registry of open effect files (formats/)

// The server name of both companion handlers, as the scene file names them.
inline constexpr const char* kCompanionHandlerName = "Zandrel";
// The line that ends a companion handler's block in the scene file.
inline constexpr const char* kCompanionBlockEnd = "ZandrlEnd";

// Displacement record flag bits.
inline constexpr uint32_t kDisplaceAlignToPath = 1u << 1;
inline constexpr uint32_t kDisplaceUseStrands = 1u << 2;
inline constexpr uint32_t kDisplaceUseParticleSize = 1u << 3;
inline constexpr uint32_t kDisplaceStrandsOnly = 1u << 6;
inline constexpr uint32_t kDisplaceBeforeBones = 1u << 8;
inline constexpr uint32_t kDisplaceAlignWithStrands = 1u << 9;

// Item-motion record flag bits.
inline constexpr uint32_t kMotionAlignToPath = 1u << 4;
inline constexpr uint32_t kMotionAlignWithStrands = 1u << 5;
inline constexpr uint32_t kMotionUseParticleSize = 1u << 6;

// Scene record: the plug-in owns bits 0 to 5 of its flag word.
inline constexpr uint32_t kSceneOptionBits = 0x3Fu;

class DisplacementRecord;

// The companion's list entry of a displacement record; the list hands out entries, and the
// entry leads back to the record that holds it.
struct DisplacementEntry {
    HostItemId item;
    DisplacementRecord* record;
};

// One displacement instance: an object that plays an effect as its points.
class DisplacementRecord {
public:
    virtual ~DisplacementRecord() = default;
    // Makes `file` (or null) the record's effect file; the companion may rebuild its own
    // state from it. The caller keeps the registry's reference counts right.
    virtual void SetEffectFile(EffectFile* file) = 0;

    uint32_t sceneFirstFrame = 0;
    uint32_t sceneLastFrame = 0;
    uint32_t effectStartFrame = 0;
    uint32_t effectEndFrame = 0;
    uint16_t repeatCount = 0;
    EffectFile* effectFile = nullptr;  // null when none
    uint32_t flags = 0;                // kDisplace bits
    uint32_t lookAhead = 0;            // frames
    double sizeFactor = 1.0;           // 1.0 shown as 100 %
    DisplacementEntry entry{0, this};
    EffectFileRegistry* effectFiles = nullptr;

protected:
    DisplacementRecord() = default;
    DisplacementRecord(const DisplacementRecord&) = delete;
    DisplacementRecord& operator=(const DisplacementRecord&) = delete;
};

// One item-motion instance: an item that follows one particle of an effect. The list
// entry is the record itself.
struct ItemMotionRecord {
    HostItemId item = 0;
    uint32_t sceneFirstFrame = 0;
    uint32_t sceneLastFrame = 0;
    uint32_t effectStartFrame = 0;
    uint32_t effectEndFrame = 0;
    uint16_t repeatCount = 0;
    EffectFile* effectFile = nullptr;  // null when none
    uint32_t particleIndex = 0;        // the particle whose motion the item follows
    uint32_t lookAhead = 0;            // frames
    double sizeFactor = 1.0;
    uint32_t flags = 0;                // kMotion bits
    uint8_t autoSpin = 0;              // 0 or 1
    double spinHeading = 0.0;          // spin axis, radians
    double spinPitch = 0.0;
    double spinSpeed = 0.0;            // radians per second
    EffectFileRegistry* effectFiles = nullptr;
};

// The companion's scene-wide options.
struct SceneRecord {
    uint32_t flags = 0;  // the plug-in sets kSceneOptionBits
};
