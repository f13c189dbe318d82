/*
 * Stores a borrowed pointer; setting it replaces the old value and deletes nothing.
 */
#include "engine/CurrentSimulation.h"

namespace {

Simulation* currentSimulation = nullptr;

}  // namespace

Simulation* CurrentSimulation() { return currentSimulation; }

void SetCurrentSimulation(Simulation* simulation) { currentSimulation = simulation; }
