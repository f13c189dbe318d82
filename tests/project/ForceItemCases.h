#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/PropertyGroup.h"
#include "engine/ForcePlacement.h"
#include "engine/ItemFrame.h"
#include "engine/ParticleAction.h"

// The force controllers described alike, so that one test walks all of them: how each is
// made, its default block, its update masks and the values that set it apart from its
// defaults, applied the same to the item and to a bare action.
struct ForceItemCase {
    const char* typeName;
    const char* name;        // of a new item
    int32_t menuIndex;       // in the controller folder's menu
    std::function<std::unique_ptr<PropertyGroup>()> make;
    // The item's own lines, for a Simulation whose one group has the serial id.
    std::function<std::string(uint32_t serial)> defaultBlock;
    std::vector<std::pair<int32_t, uint32_t>> masks;  // row id, Update's mask
    std::function<void(PropertyGroup&)> setUpItem;
    std::function<std::unique_ptr<ParticleAction>()> makeBareAction;
    // The item's bounding shape (or target source) frame, for the drags and picks.
    std::function<ItemPlacement&(PropertyGroup&)> shapeOf;
    int32_t shapePositionRow;  // the row of the shape's Position
    // The item's own placement, for a placed force; null for the others.
    std::function<ForcePlacement*(PropertyGroup&)> placedOf;
    // Switches the bounding shape on or off; null for an item whose shape is always shown.
    std::function<void(PropertyGroup&, bool)> switchShape;
    bool stepsFollowGrid;      // whether the shape's binders scale with the grid spacing
};

// The force controllers this build makes.
const std::vector<ForceItemCase>& ForceItemCases();

// Lines of a default block: a Parameter as the writer puts it, a default bounding shape.
std::string ParameterLine(const char* keyword, const char* value);
std::string VectorLines(const char* keyword, const char* indent, const char* x, const char* y, const char* z);
std::string DefaultBoundingShape();
std::string HeadLines(const char* name, uint32_t serial);
