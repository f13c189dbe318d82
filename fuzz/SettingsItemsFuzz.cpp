// Reads arbitrary bytes as the block of each of the settings groups, a camera and the
// recycler, with a Simulation of one particle group current (for the oversampling, the
// camera's parent item and the recycler's weights); then writes each back and restores the
// module-wide values they change.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "fuzz/FuzzInput.h"
#include "project/Camera.h"
#include "project/Recycler.h"
#include "project/SettingsGroups.h"
#include "project/WindowGeometry.h"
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
    simulation.AddGroup(group);
    SetCurrentSimulation(&simulation);
    SetCurrentLayoutItemRegistry(&simulation.layoutItems);
    {
        ProjectGroup project;
        ViewOptionsGroup view;
        SimulationSettings settings;
        Camera camera;
        Recycler recycler;
        for (PropertyGroup* item : {static_cast<PropertyGroup*>(&project), static_cast<PropertyGroup*>(&view),
                                    static_cast<PropertyGroup*>(&settings), static_cast<PropertyGroup*>(&camera),
                                    static_cast<PropertyGroup*>(&recycler)})
            ReadAndWrite(input, *item);
    }
    simulation.RemoveGroup(group);
    SetCurrentLayoutItemRegistry(nullptr);
    SetCurrentSimulation(nullptr);
    MainWindowGeometry() = WindowGeometry{};
    SetGridSpacing(1.0);
    return 0;
}
