#pragma once

#include <array>
#include <cstdint>

#include "document/PropertyGroup.h"
#include "platform/CompanionRecords.h"

// The companion's live option records, wrapped as groups for the option sheets. The records
// are the companion's and outlive the groups; a group only points at its record (null when
// the handler is only in the scene file) and writes the fields the sheets edit straight into
// it. Nothing of them goes into the project file.

// What became of a request for a record's effect file.
enum class EffectFileChange {
    Changed,     // the record plays the new file (or none, for an empty name)
    NoRecord,    // the group has no live record
    NoSuchFile,  // nothing of that name exists: nothing was created, the old file stays
    NotOpened,   // the file exists but is no effect file that opens: the old file stays
};

// A displacement instance: an object playing an effect as its points.
class DMOptions : public PropertyGroup {
public:
    explicit DMOptions(DisplacementRecord* record);
    const char* TypeName() const override { return "DMOptions"; }
    DisplacementRecord* Record() const { return record_; }

    // Opens the named effect file through the record's registry and makes it the record's,
    // telling the companion, then releases the file it played before. An empty name leaves
    // the record without a file.
    [[nodiscard]] EffectFileChange SetEffectFile(const char* name);

private:
    DisplacementRecord* const record_;
};

// An item-motion instance: an item following one particle of an effect.
class IMOptions : public PropertyGroup {
public:
    explicit IMOptions(ItemMotionRecord* record);
    const char* TypeName() const override { return "IMOptions"; }
    ItemMotionRecord* Record() const { return record_; }

    // As DMOptions::SetEffectFile, storing the file in the record.
    [[nodiscard]] EffectFileChange SetEffectFile(const char* name);

private:
    ItemMotionRecord* const record_;
};

// The companion's scene-wide options: six flags kept in bits 0 to 5 of the record's flag word.
class SOptions : public PropertyGroup {
public:
    // The flags start as the record holds them, so that an update keeps the companion's bits.
    explicit SOptions(SceneRecord* record);
    const char* TypeName() const override { return "SOptions"; }
    SceneRecord* Record() const { return record_; }

    // Copies the flags into bits 0 to 5 of the record, the first flag to bit 0, leaving the
    // other bits; no change flags.
    uint32_t Update(double time, int32_t rowId) override;

    static constexpr size_t kFlagCount = 6;
    std::array<uint16_t, kFlagCount> flags{};

private:
    SceneRecord* const record_;
};
