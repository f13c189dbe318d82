#pragma once

#include <cstdint>

#include "project/ProjectItem.h"

class ParticleAction;
class ProjectFileStream;
class Simulation;
class String;
struct Vec3;

// The share of every controller item that does not depend on its action: the
// "Activate/Deactivate" command, the on/off state the project tree shows, and the action's
// registration with a Simulation. The concrete item derives from ControllerItem<Action>,
// which gives this part its action. Every controller's Draw adds nothing while its action is
// disabled.
//
// While registered, the item keeps the Simulation it registered with; that Simulation must
// outlive the item or see it deactivated first.
class ControllerItemBase : public ProjectItem {
public:
    // Flips the active state and the action's enable flag to the same value; the action stays
    // registered and only skips its work while disabled.
    void ToggleActive(Simulation* simulation) override;
    // Registers the action with the Simulation (once), links it to every group of the
    // Simulation and switches both on.
    virtual void Activate(Simulation& simulation);
    // Takes the action out of the Simulation's list, unlinks it from every group of the
    // Simulation and switches both off.
    virtual void Deactivate(Simulation& simulation);
    // The Simulation the action is registered with, or null.
    Simulation* RegisteredWith() const { return simulation_; }

    // Takes one keyword line of a version-1 project's block for this kind of item (the value
    // is the rest of the line); false for a keyword the item does not know, which the import
    // passes over.
    virtual bool ImportVersion1Row(const String& keyword, const String& value);

protected:
    ControllerItemBase();
    ControllerItemBase(const ControllerItemBase& other);
    ~ControllerItemBase() override = default;

    // Called by ControllerItem once the action exists: activates it in the current Simulation,
    // when there is one.
    void Enlist(ParticleAction& action);
    // Called by ControllerItem before the action goes: takes it out of the Simulation.
    void Dismiss();

    // The end of every Update: while the document is idle the action moves to the time at
    // once, so that what it derives follows the edit. Returns the mask.
    uint32_t FollowEdit(double time, uint32_t mask);
    // What every controller writes first: "Name", the "Affected" block and "Active".
    int WriteHead(ProjectFileStream& stream);
    // Reads "Name", "Affected" and "Active" (which sets the active state and the action's
    // enable flag, leaving the registration as it is); false for any other keyword.
    bool ReadHead(ProjectFileStream& stream, const String& keyword);
    // A known keyword's line is the item's whatever its reader answered: a value that does
    // not parse keeps what it held, and the stream goes on.
    static bool Consumed(int /*code*/) { return true; }
    // Whether the pick segment passes within the 3D view's grid spacing of the world point,
    // closer than distance, which a hit lowers.
    static bool HitsPoint(const Vec3& point, const Vec3& start, const Vec3& end, double& distance);
    // The current Simulation samples every Layout item at the time, so that a new parent
    // places the item at once.
    static void SampleLayoutItems(double time);

    // For items with a second action (hair dynamics, the spawner's sampler, avoidance).
    static void Register(Simulation& simulation, ParticleAction& action);
    static void Withdraw(Simulation& simulation, ParticleAction& action);

private:
    void AddControllerMenu();

    ParticleAction* action_ = nullptr;
    Simulation* simulation_ = nullptr;
};

// A controller item over its physics action, its second base. A new item and a copy start
// active, whatever the original was; made while a Simulation is current, the item registers
// the action with it at once, and takes it out when it goes.
template <class Action>
class ControllerItem : public ControllerItemBase, public Action {
protected:
    ControllerItem() { Enlist(*this); }
    // Copies the item and the action (its group links and weights) and registers the copy.
    ControllerItem(const ControllerItem& other) : ControllerItemBase(other), Action(other) { Enlist(*this); }
    ~ControllerItem() override { Dismiss(); }
};
