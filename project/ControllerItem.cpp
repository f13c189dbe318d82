#include "project/ControllerItem.h"

#include "engine/CurrentSimulation.h"
#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"

ControllerItemBase::ControllerItemBase() { AddControllerMenu(); }

ControllerItemBase::ControllerItemBase(const ControllerItemBase& other) : ProjectItem(other) { AddControllerMenu(); }

void ControllerItemBase::AddControllerMenu() {
    SetHasOnOff(true);
    AddCommand("Activate/Deactivate", nullptr);
}

void ControllerItemBase::ToggleActive(Simulation* /*simulation*/) {
    SetActive(!IsActive());
    action_->enabled = IsActive();
}

void ControllerItemBase::Activate(Simulation& simulation) {
    Register(simulation, *action_);
    simulation_ = &simulation;
    SetActive(true);
    action_->enabled = true;
}

void ControllerItemBase::Deactivate(Simulation& simulation) {
    Withdraw(simulation, *action_);
    if (simulation_ == &simulation) simulation_ = nullptr;
    SetActive(false);
    action_->enabled = false;
}

void ControllerItemBase::Enlist(ParticleAction& action) {
    action_ = &action;
    if (Simulation* simulation = CurrentSimulation()) Activate(*simulation);
}

void ControllerItemBase::Dismiss() {
    if (simulation_ != nullptr) Withdraw(*simulation_, *action_);
    simulation_ = nullptr;
}

void ControllerItemBase::Register(Simulation& simulation, ParticleAction& action) {
    if (simulation.FindAction(action) == nullptr) simulation.RegisterAction(action);
    PointerList<ParticleBuffer>& groups = simulation.Groups();
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next()) action.LinkGroup(*group);
}

void ControllerItemBase::Withdraw(Simulation& simulation, ParticleAction& action) {
    if (simulation.FindAction(action) != nullptr) simulation.Actions().RemoveCurrent();
    PointerList<ParticleBuffer>& groups = simulation.Groups();
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next()) action.UnlinkGroup(*group);
}
