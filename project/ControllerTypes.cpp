#include "project/ControllerTypes.h"

#include "foundation/String.h"
#include "project/Assembler.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/ParticleField.h"
#include "project/Wind.h"

namespace {

struct ControllerType {
    const char* typeName;
    std::unique_ptr<PropertyGroup> (*create)();
};

template <class Item>
std::unique_ptr<PropertyGroup> Make() {
    return std::make_unique<Item>();
}

constexpr ControllerType kTypes[] = {
    {"Fountain", &Make<Fountain>},
    {"Gravity", &Make<Gravity>},
    {"Assembler", &Make<Assembler>},
    {"Drag", &Make<Drag>},
    {"Flocking", &Make<Flocking>},
    {"ForceField", &Make<ForceField>},
    {"ParticleField", &Make<ParticleField>},
    {"Wind", &Make<Wind>},
};

}  // namespace

std::unique_ptr<PropertyGroup> CreateControllerByTypeName(const String& typeName) {
    for (const ControllerType& type : kTypes)
        if (typeName.Equals(type.typeName)) return type.create();
    return nullptr;
}
