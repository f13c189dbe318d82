#pragma once

class Simulation;

// The current project's Simulation, module-wide, or null while there is none. Items register
// their actions and groups with it, and the project-file readers load geometry through its
// cache.
//
// The owner of the Simulation (the project document) sets it right after creating the
// Simulation, together with CurrentLayoutItemRegistry, and sets both back to null before
// destroying it; nothing else changes it. Tests set it around what they run.
Simulation* CurrentSimulation();
void SetCurrentSimulation(Simulation* simulation);
