#pragma once

#include <cstdint>
#include <memory>

#include "engine/MimicAction.h"
#include "project/ControllerItem.h"

// The row identifiers of the Mimic sheet: each channel's switch, then its value.
namespace MimicRow {
inline constexpr int32_t Name = 1, Affected = 2, FirstChannel = 3, LastChannel = 16;
}  // namespace MimicRow

// The Mimic controller: drives the chosen channels of particles over their age. Nothing of it
// shows in the 3D view.
class Mimic : public ControllerItem<MimicAction> {
public:
    // The fourteen Parameters of the file, switch before value, in the sheet's and the
    // file's order.
    struct Channel {
        const char* keyword;
        Parameter MimicAction::*parameter;
    };
    static const Channel kChannels[14];

    // Named "Mimic".
    Mimic();
    // The fourteen Parameters with their sources.
    Mimic(const Mimic& other) = default;

    const char* TypeName() const override { return "Mimic"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Mimic>(*this); }
    // No edit changes the view: always 0.
    uint32_t Update(double time, int32_t rowId) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
};
