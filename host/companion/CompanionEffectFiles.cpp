#include "host/companion/CompanionEffectFiles.h"

#include "formats/EffectFileRegistry.h"

EffectFileRegistry* CreateEffectFileRegistry() { return new EffectFileRegistry; }

// Closes and deletes every effect file still open.
void DestroyEffectFileRegistry(EffectFileRegistry* registry) { delete registry; }
