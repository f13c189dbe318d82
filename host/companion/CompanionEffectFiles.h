#pragma once

class EffectFileRegistry;

// The companion's registry of open effect files, which it owns and publishes in
// "ZDPlayLists"; the plug-in's registry operations run on it.
EffectFileRegistry* CreateEffectFileRegistry();
void DestroyEffectFileRegistry(EffectFileRegistry* registry);
