#pragma once

#include <memory>

#include "document/PropertyGroup.h"

// The controllers that a project file names by type tag, made with their defaults: the
// part of the document's type factory that the controllers give. Null for any other tag.
std::unique_ptr<PropertyGroup> CreateControllerByTypeName(const String& typeName);
