#pragma once

#include <memory>

#include "document/PropertyGroup.h"

// The project document's type factory: every group and item that a project file names by
// type tag, made with its defaults. The tag is compared exactly, in the table's order; null
// for a tag of no class, whose block the tree reader then skips.
std::unique_ptr<PropertyGroup> CreateNodeByTypeName(const String& typeName);
