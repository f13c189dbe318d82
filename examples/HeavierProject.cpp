/*
 * Extends a system that already has its Fountain and Gravity, activating drag, wind, the two
 * colliders and Death Wish in that order. The system owns each action.
 */
#include "examples/HeavierProject.h"

#include <memory>

#include "engine/CollisionAction.h"
#include "engine/DeathWishAction.h"
#include "engine/DragAction.h"
#include "engine/WindAction.h"

namespace {

// A box under the fountain and a sphere object in its stream.
void AddColliders(NewProjectSystem& system, const std::string& objectPath) {
    // Add has already registered and linked the action when it returns, so these values go into an
    // active collider.
    CollisionAction& floor = system.Add(std::make_unique<CollisionAction>());
    floor.BoundingShape.shape.SetType(ShapeType::Box);
    floor.BoundingShape.Position.SetValues(0.0, -1.5, 1.0);
    floor.BoundingShape.Size.SetValues(4.0, 0.25, 4.0);

    CollisionAction& ball = system.Add(std::make_unique<CollisionAction>());
    ball.BoundingShape.shape.SetType(ShapeType::Object);
    ball.BoundingShape.LoadShapeObject(objectPath.c_str(), system.simulation.geometryCache);
    ball.BoundingShape.Position.SetValues(0.0, 0.0, 2.0);
    ball.BoundingShape.Size.SetValues(0.3, 0.3, 0.3);
}

}  // namespace

void AddHeavierProjectActions(NewProjectSystem& system, const std::string& objectPath) {
    // Read once: 1000 particles give 1000 / 1.5, about 667, and a later resize of the group leaves
    // the rate as it is.
    system.Fountain().BirthRate.value = double(system.group.Count()) / kHeavierProjectDeathAge;
    system.Add(std::make_unique<DragAction>());
    system.Add(std::make_unique<WindAction>()).Turbulence.value = 0.5;
    AddColliders(system, objectPath);
    DeathWishAction& death = system.Add(std::make_unique<DeathWishAction>());
    death.DeathValue.value = kHeavierProjectDeathAge;
}
