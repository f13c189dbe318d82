#include "project/ControllerTypes.h"

#include "foundation/String.h"
#include "project/Assembler.h"
#include "project/Collision.h"
#include "project/DeathWish.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "project/Hair.h"
#include "project/Mimic.h"
#include "project/ParticleField.h"
#include "project/Shader.h"
#include "project/Spawner.h"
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
    {"Collision", &Make<Collision>},
    {"DeathWish", &Make<DeathWish>},
    {"FountainHair", &Make<FountainHair>},
    {"FountainSpawner", &Make<FountainSpawner>},
    {"Mimic", &Make<Mimic>},
    {"Shader", &Make<Shader>},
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
