#pragma once

#include <optional>

// The range and modes of the project's simulation settings, as the transport bar shows them.
struct TransportRange {
    double start = 0.0;  // seconds
    double stop = 0.0;
    bool record = false;
    bool loop = false;
};

// The time control that the transport bar drives, implemented by the document the bar is
// attached to: moves go through its SetTime and its range, loop and record rules.
class TransportControl {
public:
    virtual ~TransportControl() = default;

    // The Simulation's frames per second; nullopt while the project has no Simulation.
    virtual std::optional<double> FramesPerSecond() const = 0;
    // The settings' range and modes; nullopt without the "Simulation" settings group.
    virtual std::optional<TransportRange> Range() const = 0;
    virtual void SetLoopMode(bool loop) = 0;
    virtual void SetRecordMode(bool record) = 0;
    // Whether the groups marked Simulate are simulated (else every group plays its file back).
    virtual bool SimulateFlag() const = 0;
    virtual void SetSimulateFlag(bool simulate) = 0;
    // Whether the project moved.
    virtual bool MoveTo(double seconds) = 0;
    virtual bool StepForward() = 0;
    virtual bool StepBackward() = 0;
    // A simulation loop in progress stops before its next frame.
    virtual void RequestAbort() = 0;
};
