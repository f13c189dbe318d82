#include "examples/NewProjectSystem.h"

// In the order a new project makes them: the group, then the controllers.
NewProjectSystem::NewProjectSystem(uint32_t particleCount) {
    group.name = kGroupName;
    group.Resize(particleCount);
    simulation.AddGroup(group);
    fountain_ = &Add(std::make_unique<FountainAction>());
    gravity_ = &Add(std::make_unique<GravityAction>());
}

// The group leaves first (which unlinks it from every action), then every action is
// taken out of the Simulation, so that nothing it lists outlives its entry.
NewProjectSystem::~NewProjectSystem() {
    simulation.RemoveGroup(group);
    for (const std::unique_ptr<ParticleAction>& action : actions_)
        if (simulation.FindAction(*action) != nullptr) simulation.Actions().RemoveCurrent();
}

void NewProjectSystem::Activate(ParticleAction& action) {
    if (simulation.FindAction(action) == nullptr) simulation.RegisterAction(action);
    for (ParticleBuffer* buffer = simulation.Groups().First(); buffer; buffer = simulation.Groups().Next())
        action.LinkGroup(*buffer);
}
