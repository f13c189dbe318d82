#pragma once

#include "foundation/String.h"
#include "platform/HostIds.h"

// A host item or image known by its host identifier and its name: the entries of the global
// lists of Layout items and images, and the base of LayoutItem.
class NamedObject {
public:
    virtual ~NamedObject() = default;

    HostItemId id = 0;  // 0: none, or not yet resolved
    String name;
};
