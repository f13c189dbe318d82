#pragma once

class LayoutItemRegistry;

// The registry of the current project's Simulation, module-wide, or null while there is no
// Simulation. The project-file readers of Parameters and item blocks acquire the Layout
// items they read through it.
//
// The owner of the Simulation (the project document) sets it right after creating the
// Simulation and sets it back to null before destroying it; nothing else changes it. Tests
// set it around the readers they run.
LayoutItemRegistry* CurrentLayoutItemRegistry();
void SetCurrentLayoutItemRegistry(LayoutItemRegistry* registry);
