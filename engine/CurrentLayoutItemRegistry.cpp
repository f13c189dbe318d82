/*
 * Keeps one unowned pointer behind a getter and setter, without locking; it starts null.
 */
#include "engine/CurrentLayoutItemRegistry.h"

namespace {

LayoutItemRegistry* currentRegistry = nullptr;

}  // namespace

LayoutItemRegistry* CurrentLayoutItemRegistry() { return currentRegistry; }

void SetCurrentLayoutItemRegistry(LayoutItemRegistry* registry) { currentRegistry = registry; }
