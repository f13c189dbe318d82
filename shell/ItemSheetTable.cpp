/*
 * Pairs type tags with functions that make the matching sheets, so that a caller can build them
 * all in a loop without knowing their classes. The rows are constant and hold plain function
 * pointers, and the span handed out stays valid as long as the module.
 */
#include "shell/ItemSheetTable.h"

#include "project/AssemblerSheet.h"
#include "project/CameraSheet.h"
#include "project/CollisionSheet.h"
#include "project/DeathWishSheet.h"
#include "project/DragSheet.h"
#include "project/FlockingSheet.h"
#include "project/ForceFieldSheet.h"
#include "project/FountainSheet.h"
#include "project/GravitySheet.h"
#include "project/HairSheet.h"
#include "project/MimicSheet.h"
#include "project/ParticleFieldSheet.h"
#include "project/ParticleGroupSheet.h"
#include "project/RecyclerSheet.h"
#include "project/SettingsSheets.h"
#include "project/ShaderSheet.h"
#include "project/SpawnerSheet.h"
#include "project/WindSheet.h"

namespace {

// Each sheet class gets its own function with the one signature ItemSheetEntry::make asks for. A
// class that does not derive from PropertySheet fails to compile here.
template <class Sheet>
PropertySheet* Make(Control* parent) {
    return new Sheet(parent);
}

// The camera sheet comes first: the others take its look.
constexpr ItemSheetEntry kItemSheets[] = {
    {"Camera", Make<CameraSheet>},
    {"Fountain", Make<FountainSheet>},
    {"ParticleGroupInstance", Make<ParticleGroupSheet>},
    {"Gravity", Make<GravitySheet>},
    {"Recycler", Make<RecyclerSheet>},
    {"Project", Make<ProjectOptionsSheet>},
    {"3DView", Make<ViewOptionsSheet>},
    {"Simulation", Make<SimulationSheet>},
    {"Assembler", Make<AssemblerSheet>},
    {"Collision", Make<CollisionSheet>},
    {"DeathWish", Make<DeathWishSheet>},
    {"Drag", Make<DragSheet>},
    {"Flocking", Make<FlockingSheet>},
    {"ForceField", Make<ForceFieldSheet>},
    {"FountainHair", Make<HairSheet>},
    {"Mimic", Make<MimicSheet>},
    {"ParticleField", Make<ParticleFieldSheet>},
    {"Shader", Make<ShaderSheet>},
    {"FountainSpawner", Make<SpawnerSheet>},
    {"Wind", Make<WindSheet>},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed.
std::span<const ItemSheetEntry> ItemSheetTable() { return kItemSheets; }
