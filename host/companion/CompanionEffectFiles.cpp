#include "host/companion/CompanionEffectFiles.h"

#include <cassert>

// The effect-file layer replaces these two with `new EffectFileRegistry` and `delete`.
EffectFileRegistry* CreateEffectFileRegistry() { return nullptr; }

void DestroyEffectFileRegistry([[maybe_unused]] EffectFileRegistry* registry) {
    assert(registry == nullptr && "no registry is made without the effect-file layer");
}
