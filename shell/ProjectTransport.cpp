/*
 * Forwards each request of the transport bar to the project document and keeps no state of its
 * own, so every answer reflects the document at that moment. The queries return an empty optional
 * when the document has no Simulation or no settings.
 */
#include "shell/ProjectTransport.h"

#include "project/AbortFlag.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"

std::optional<double> ProjectTransport::FramesPerSecond() const {
    const Simulation* world = document_.World();
    return world ? std::optional(world->FramesPerSecond()) : std::nullopt;
}

std::optional<TransportRange> ProjectTransport::Range() const {
    const SimulationSettings* settings = document_.Settings();
    if (settings == nullptr) return std::nullopt;
    return TransportRange{settings->Start(), settings->Stop(), settings->Record != 0, settings->Loop != 0};
}

void ProjectTransport::SetLoopMode(bool loop) {
    // Written straight into the settings without telling any view; the caller has to do that.
    if (SimulationSettings* settings = document_.Settings()) settings->Loop = loop ? 1 : 0;
}

void ProjectTransport::SetRecordMode(bool record) { document_.SetRecordMode(record ? 1 : 0); }

bool ProjectTransport::SimulateFlag() const { return document_.simulate != 0; }

void ProjectTransport::SetSimulateFlag(bool simulate) { document_.simulate = simulate ? 1 : 0; }

bool ProjectTransport::MoveTo(double seconds) { return document_.SetTime(seconds); }

bool ProjectTransport::StepForward() { return document_.StepForward(); }

bool ProjectTransport::StepBackward() { return document_.StepBackward(); }

// The leading :: picks the module-wide function; without it the method would call itself without
// end.
void ProjectTransport::RequestAbort() { ::RequestAbort(); }
