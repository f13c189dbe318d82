#pragma once

// What the targets over project items share: an item's block read from the input and the
// item written back, and a current Simulation of one particle group for the items that
// register with it.

#include <cstdint>
#include <cstdio>

#include "document/PropertyGroup.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "fuzz/FuzzInput.h"
#include "view3d/ViewGlobals.h"

// Reads the input from its start as the item's block and writes the item back to
// /dev/null, whatever the reading made of it.
inline void ReadAndWriteBack(const MemoryInput& input, PropertyGroup& item) {
    std::rewind(input.File());
    {
        ProjectFileStream stream(input.File(), StreamMode::kRead);
        (void)item.ReadGroupBlock(stream);
    }
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (out == nullptr) return;
    {
        ProjectFileStream stream(out, StreamMode::kWrite);
        (void)item.WriteProjectTree(stream);
    }
    std::fclose(out);
}

// A Simulation with one group of `records` records, current (with its Layout items) while it
// lives; afterwards nothing is current and the grid spacing is back at its default.
class CurrentFuzzSimulation {
public:
    explicit CurrentFuzzSimulation(uint32_t records) {
        if (records > 0) group.Resize(records);
        simulation.AddGroup(group);
        SetCurrentSimulation(&simulation);
        SetCurrentLayoutItemRegistry(&simulation.layoutItems);
    }
    ~CurrentFuzzSimulation() {
        simulation.RemoveGroup(group);
        SetCurrentLayoutItemRegistry(nullptr);
        SetCurrentSimulation(nullptr);
        SetGridSpacing(1.0);
    }
    CurrentFuzzSimulation(const CurrentFuzzSimulation&) = delete;
    CurrentFuzzSimulation& operator=(const CurrentFuzzSimulation&) = delete;

    Simulation simulation;
    ParticleBuffer group;
};
