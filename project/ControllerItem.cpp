/*
 * Ties a controller item's on/off state to its action's enable flag and to the action's place in a
 * Simulation. Enlist supplies the action and must run before the methods that use action_, which
 * is null until then. Activate and Deactivate change the registration, ToggleActive only flips the
 * state, and Dismiss withdraws the action from the Simulation remembered in simulation_. The rest
 * is the shared part of saving, loading, picking and following edits.
 */
#include "project/ControllerItem.h"

#include "engine/CurrentSimulation.h"
#include "engine/ParticleAction.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "foundation/Vec3.h"
#include "project/DocumentIdle.h"
#include "project/SharedItemBlocks.h"
#include "view3d/ViewGlobals.h"

ControllerItemBase::ControllerItemBase() { AddControllerMenu(); }

// Only the ProjectItem part is copied; action_ and simulation_ start null, so a copy does not
// inherit the original's registration.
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
    // A call for some other Simulation keeps the remembered one, from which Dismiss must still
    // withdraw the action.
    if (simulation_ == &simulation) simulation_ = nullptr;
    SetActive(false);
    action_->enabled = false;
}

void ControllerItemBase::Enlist(ParticleAction& action) {
    action_ = &action;
    // This runs inside the ControllerItem constructor, so the virtual call reaches
    // ControllerItemBase's Activate and not an override in the concrete item.
    if (Simulation* simulation = CurrentSimulation()) Activate(*simulation);
}

void ControllerItemBase::Dismiss() {
    if (simulation_ != nullptr) Withdraw(*simulation_, *action_);
    simulation_ = nullptr;
}

void ControllerItemBase::Register(Simulation& simulation, ParticleAction& action) {
    if (simulation.FindAction(action) == nullptr) simulation.RegisterAction(action);
    PointerList<ParticleBuffer>& groups = simulation.Groups();
    // The groups are linked even when the action was already listed, so a repeated call also picks
    // up groups added since.
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next()) action.LinkGroup(*group);
}

void ControllerItemBase::Withdraw(Simulation& simulation, ParticleAction& action) {
    // RemoveCurrent takes out the entry FindAction stopped at, so nothing may move the list's
    // position between the two calls.
    if (simulation.FindAction(action) != nullptr) simulation.Actions().RemoveCurrent();
    PointerList<ParticleBuffer>& groups = simulation.Groups();
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next()) action.UnlinkGroup(*group);
}

bool ControllerItemBase::ImportVersion1Row(const String& /*keyword*/, const String& /*value*/) { return false; }

uint32_t ControllerItemBase::FollowEdit(double time, uint32_t mask) {
    if (DocumentIdle()) action_->SetTime(time);
    return mask;
}

int ControllerItemBase::WriteHead(ProjectFileStream& stream) {
    // The first failing write stops the rest, and its code is returned.
    int code = stream.WriteKeyValue("Name", Name().Text());
    if (code == kStreamOk) code = stream.WriteKey("Affected");
    if (code == kStreamOk) code = WriteAffectedGroups(stream, action_->links);
    if (code == kStreamOk) code = stream.WriteKeyValue("Active", IsActive() ? "1" : "0");
    return code;
}

bool ControllerItemBase::ReadHead(ProjectFileStream& stream, const String& keyword) {
    if (keyword.Equals("Name")) {
        String name;
        static_cast<void>(stream.ReadLine(name));
        SetName(name);
        return true;
    }
    if (keyword.Equals("Affected")) {
        static_cast<void>(ReadAffectedGroups(stream, action_->links, CurrentSimulation()));
        return true;
    }
    if (!keyword.Equals("Active")) return false;
    int32_t active = 0;
    static_cast<void>(stream.ReadInt(active));
    static_cast<void>(stream.SkipLine());
    SetActive(active != 0);
    action_->enabled = IsActive();
    return true;
}

bool ControllerItemBase::HitsPoint(const Vec3& point, const Vec3& start, const Vec3& end, double& distance) {
    return SegmentHitsSphere(point, GridSpacing(), start, end, distance);
}

void ControllerItemBase::SampleLayoutItems(double time) {
    if (Simulation* simulation = CurrentSimulation()) simulation->layoutItems.SampleAll(time);
}
