// Reads arbitrary bytes as the block of a Gravity and of a Fountain, with a Simulation of one
// particle group current (for the group links, the parent items and the geometry cache); then
// writes each back and restores the grid spacing.
#include <cstddef>
#include <cstdint>

#include "fuzz/ItemBlockFuzz.h"
#include "project/Fountain.h"
#include "project/Gravity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    CurrentFuzzSimulation current(16);
    Gravity gravity;
    Fountain fountain;
    ReadAndWriteBack(input, gravity);
    ReadAndWriteBack(input, fountain);
    // What was read must also run: one frame of both.
    current.simulation.AdvanceFrames(1);
    return 0;
}
