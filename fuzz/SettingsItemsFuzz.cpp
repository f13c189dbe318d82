// Reads arbitrary bytes as the block of each of the settings groups, a camera and the
// recycler, with a Simulation of one particle group current (for the oversampling, the
// camera's parent item and the recycler's weights); then writes each back and restores the
// module-wide values they change.
#include <cstddef>
#include <cstdint>

#include "fuzz/ItemBlockFuzz.h"
#include "project/Camera.h"
#include "project/Recycler.h"
#include "project/SettingsGroups.h"
#include "project/WindowGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    {
        CurrentFuzzSimulation current(0);
        ProjectGroup project;
        ViewOptionsGroup view;
        SimulationSettings settings;
        Camera camera;
        Recycler recycler;
        for (PropertyGroup* item : {static_cast<PropertyGroup*>(&project), static_cast<PropertyGroup*>(&view),
                                    static_cast<PropertyGroup*>(&settings), static_cast<PropertyGroup*>(&camera),
                                    static_cast<PropertyGroup*>(&recycler)})
            ReadAndWriteBack(input, *item);
    }
    MainWindowGeometry() = WindowGeometry{};
    return 0;
}
