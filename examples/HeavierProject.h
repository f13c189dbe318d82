#pragma once

#include <string>

#include "examples/NewProjectSystem.h"

// The heavier project: the new project's Fountain and Gravity with Drag, Wind with turbulence
// 0.5, a box collider under the fountain, an object collider in its stream and Death Wish at
// kHeavierProjectDeathAge; the birth rate is the count over that age, so that about 98 % of
// the records are live once the group has filled.
inline constexpr double kHeavierProjectDeathAge = 1.5;  // seconds
// The object collider's file, relative to the shared test data.
inline constexpr const char* kHeavierProjectColliderObject = "lightwave/objects/sphere_with_mat_gloss_10pc.lwo";

// Adds the heavier project's actions to a new project's system; objectPath names the object
// collider's file. The colliders are added in the order box, object.
void AddHeavierProjectActions(NewProjectSystem& system, const std::string& objectPath);
