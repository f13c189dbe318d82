// Reads arbitrary bytes as the block of a Gravity and of a Fountain, with a Simulation of one
// particle group current (for the group links, the parent items and the geometry cache); then
// writes each back and restores the grid spacing.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "fuzz/FuzzInput.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "view3d/ViewGlobals.h"

namespace {

void ReadAndWrite(const MemoryInput& input, PropertyGroup& item) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    Simulation simulation;
    ParticleBuffer group;
    group.Resize(16);
    simulation.AddGroup(group);
    SetCurrentSimulation(&simulation);
    SetCurrentLayoutItemRegistry(&simulation.layoutItems);
    {
        Gravity gravity;
        Fountain fountain;
        ReadAndWrite(input, gravity);
        ReadAndWrite(input, fountain);
        // What was read must also run: one frame of both.
        simulation.AdvanceFrames(1);
    }
    simulation.RemoveGroup(group);
    SetCurrentLayoutItemRegistry(nullptr);
    SetCurrentSimulation(nullptr);
    SetGridSpacing(1.0);
    return 0;
}
