/*
 * Looks a type tag up in a small table and returns a new default item that the caller owns, or
 * null when no entry matches; a further controller type needs its own entry here.
 */
#include "project/ControllerTypes.h"

#include <array>

#include "foundation/String.h"
#include "project/Fountain.h"
#include "project/Gravity.h"

namespace {

struct ControllerType {
    const char* typeName;
    std::unique_ptr<PropertyGroup> (*create)();
};

template <class Item>
std::unique_ptr<PropertyGroup> Make() {
    return std::make_unique<Item>();
}

constexpr std::array<ControllerType, 2> kTypes = {{
    {"Fountain", &Make<Fountain>},
    {"Gravity", &Make<Gravity>},
}};

}  // namespace

std::unique_ptr<PropertyGroup> CreateControllerByTypeName(const String& typeName) {
    for (const ControllerType& type : kTypes)
        if (typeName.Equals(type.typeName)) return type.create();
    return nullptr;
}
