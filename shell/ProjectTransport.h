#pragma once

#include "shell/TransportControl.h"

class ProjectDocument;

// The project document's time control as the transport bar drives it: its Simulation's
// rate, the "Simulation" settings' range and modes, its simulate flag, its moves and the
// module-wide abort request.
class ProjectTransport : public TransportControl {
public:
    // The document must outlive the control.
    explicit ProjectTransport(ProjectDocument& document) : document_(document) {}

    std::optional<double> FramesPerSecond() const override;
    std::optional<TransportRange> Range() const override;
    void SetLoopMode(bool loop) override;
    void SetRecordMode(bool record) override;
    bool SimulateFlag() const override;
    void SetSimulateFlag(bool simulate) override;
    bool MoveTo(double seconds) override;
    bool StepForward() override;
    bool StepBackward() override;
    void RequestAbort() override;

private:
    ProjectDocument& document_;
};
