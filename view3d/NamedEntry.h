#pragma once

#include "foundation/String.h"

// Something with a name and nothing else: the base of the view cameras and the drag
// binders, which are kept and copied through it.
class NamedEntry {
public:
    NamedEntry() = default;
    NamedEntry(const NamedEntry&) = default;
    NamedEntry& operator=(const NamedEntry&) = default;
    virtual ~NamedEntry() = default;

    String name;
};
