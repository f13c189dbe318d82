#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/FountainAction.h"
#include "engine/GravityAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"

// The particle system that a new project starts with, built in code: one particle group
// "PGROUP" of 1000 particles, a Fountain, a Gravity and the Recycler, which is the
// Simulation's release step (every group is linked to it with weight 1). Every value is its
// default.
//
// Further actions join the way a controller is activated: registered with the Simulation
// and linked to the group. The system owns them and takes them out again before it goes.
class NewProjectSystem {
public:
    static constexpr uint32_t kDefaultCount = 1000;
    static constexpr const char* kGroupName = "PGROUP";

    explicit NewProjectSystem(uint32_t particleCount = kDefaultCount);
    ~NewProjectSystem();
    NewProjectSystem(const NewProjectSystem&) = delete;
    NewProjectSystem& operator=(const NewProjectSystem&) = delete;

    // Activates the action and keeps it; the reference lives as long as the system.
    template <class Action>
    Action& Add(std::unique_ptr<Action> action) {
        Action& added = *action;
        Activate(added);
        actions_.push_back(std::move(action));
        return added;
    }

    FountainAction& Fountain() { return *fountain_; }
    GravityAction& Gravity() { return *gravity_; }

    Simulation simulation;
    ParticleBuffer group;

private:
    void Activate(ParticleAction& action);

    std::vector<std::unique_ptr<ParticleAction>> actions_;  // in activation order
    FountainAction* fountain_;
    GravityAction* gravity_;
};
