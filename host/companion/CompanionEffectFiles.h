#pragma once

class EffectFileRegistry;

// The companion's registry of open effect files, which it owns and publishes. The registry
// class belongs to the effect-file layer; until the companion links it, there is no
// registry and the plug-in works without effect files.
EffectFileRegistry* CreateEffectFileRegistry();
void DestroyEffectFileRegistry(EffectFileRegistry* registry);
