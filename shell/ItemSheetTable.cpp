#include "shell/ItemSheetTable.h"

#include "project/CameraSheet.h"
#include "project/FountainSheet.h"
#include "project/GravitySheet.h"
#include "project/ParticleGroupSheet.h"
#include "project/RecyclerSheet.h"
#include "project/SettingsSheets.h"

namespace {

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
};

}  // namespace

std::span<const ItemSheetEntry> ItemSheetTable() { return kItemSheets; }
