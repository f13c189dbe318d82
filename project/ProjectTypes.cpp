/*
 * Makes a tree node from its type tag: a table pairs each tag with a function that makes the
 * class, and a tag found in no row is handed to the controllers' factory, so a controller tag
 * equal to one in this table would never be reached.
 */
#include "project/ProjectTypes.h"

#include <array>

#include "foundation/String.h"
#include "project/Camera.h"
#include "project/ControllerGroup.h"
#include "project/ControllerTypes.h"
#include "project/ParticleGroup.h"
#include "project/ParticleGroupInstance.h"
#include "project/Recycler.h"
#include "project/SettingsGroups.h"

namespace {

struct NodeType {
    const char* typeName;
    // A plain function pointer lets the table be constexpr.
    std::unique_ptr<PropertyGroup> (*create)();
};

// Each instantiation returns the base pointer, so that different classes fit one table; Node must
// derive from PropertyGroup and have a default constructor.
template <class Node>
std::unique_ptr<PropertyGroup> Make() {
    return std::make_unique<Node>();
}

// The groups and folders of the tree; the controllers come from their own table
// (ControllerTypes.cpp), where each new kind adds its tag.
constexpr std::array<NodeType, 10> kTypes = {{
    {"PropertyGroup", &Make<PropertyGroup>},
    {"Project", &Make<ProjectGroup>},
    {"3DView", &Make<ViewOptionsGroup>},
    {"Simulation", &Make<SimulationSettings>},
    {"CameraGroup", &Make<CameraGroup>},
    {"Camera", &Make<Camera>},
    {"ParticleGroup", &Make<ParticleGroup>},
    {"ParticleGroupInstance", &Make<ParticleGroupInstance>},
    {"ControllerGroup", &Make<ControllerGroup>},
    {"Recycler", &Make<Recycler>},
}};

}  // namespace

std::unique_ptr<PropertyGroup> CreateNodeByTypeName(const String& typeName) {
    for (const NodeType& type : kTypes)
        if (typeName.Equals(type.typeName)) return type.create();
    return CreateControllerByTypeName(typeName);
}
