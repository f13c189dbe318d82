#pragma once

#include "document/PropertyGroup.h"

// The base of the system's own groups and items: folders, settings groups and project items.
class ZDPropertyGroup : public PropertyGroup {
public:
    ZDPropertyGroup() = default;
    // A fresh, unlinked node that takes only the other's name; the flags start cleared.
    ZDPropertyGroup(const ZDPropertyGroup& other) : PropertyGroup(other) {}

    const char* TypeName() const override { return "ZDPropertyGroup"; }
};
