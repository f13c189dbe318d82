#pragma once

#include <cstdint>

#include "host/companion/CompanionRecordLists.h"
#include "host/companion/HandlerActivation.h"
#include "platform/CreateServices.h"
#include "platform/GlobalLookup.h"
#include "platform/ModuleDescriptor.h"
#include "platform/PlayLists.h"

// The stand-in's companion playback plug-in: it keeps one option record per handler instance
// the host creates on a scene item, one scene record, and the registry of open effect files,
// and publishes them all as "ZDPlayLists". It gets the plug-in's service table by asking for
// "ZDCreateServices". Playing effects at render time is not part of the stand-in.
class Companion {
public:
    enum class Handler { ItemMotion, Displacement };

    Companion();
    ~Companion();
    Companion(const Companion&) = delete;
    Companion& operator=(const Companion&) = delete;

    // The Global server: answers "ZDPlayLists" with the play-list record.
    int32_t ActivatePlayLists(GlobalLookup lookup, GlobalServiceInstance* instance);
    // A handler server: one record for the item, with options from its scene block.
    int32_t ActivateHandler(Handler handler, GlobalLookup lookup, const HandlerActivation* activation);

    const PlayLists& Lists() const { return playLists_; }
    const CreateServices* Services() const { return services_; }

private:
    void AskForServices(GlobalLookup lookup);
    static bool ReadOptions(const HandlerActivation& activation);
    void InitFrames(GlobalLookup lookup, uint32_t& sceneFirst, uint32_t& sceneLast, uint32_t& effectStart,
                    uint32_t& effectEnd) const;
    void AddDisplacement(GlobalLookup lookup, HostItemId item);
    void AddItemMotion(GlobalLookup lookup, HostItemId item);

    DisplacementRecords displacements_;
    ItemMotionRecords itemMotions_;
    SceneRecords scenes_;
    PlayLists playLists_;
    const CreateServices* services_ = nullptr;
};
