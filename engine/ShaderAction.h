#pragma once

#include <cstdint>

#include "engine/Envelope.h"
#include "engine/ParticleAction.h"

// The particle variable a Shader colours by. The values are those the item stores; any other
// leaves the colours alone.
enum class ShaderVariable : int32_t {
    Age = 0,
    Speed = 1,
    Acceleration = 2,     // this sub-step's sum of forces
    SimulationTime = 3,   // the same colour for every particle
    CollisionAge = 4,     // only particles that have collided
};

// Colours particles by a variable of their own: a three-channel colour path (red, green,
// blue) and a one-channel alpha path (the transparency byte), both over 0 to 255, evaluated
// at the variable, give each particle's base colour. The colour mix lays the collision and
// fade layers over it afterwards.
class ShaderAction : public ParticleAction {
public:
    // Order key kShader; both paths without keys, Independent Age.
    ShaderAction();
    ShaderAction(const ShaderAction& other) = default;

    // Writes the base colour of every live record (of every collided one for CollisionAge).
    void ApplyToGroup(ParticleBuffer& buffer) override;

    Envelope ColorPath;
    Envelope AlphaPath;
    ShaderVariable Independent = ShaderVariable::Age;

private:
    // The packed colour of both paths at x: each value truncated toward zero, red in the low
    // byte, the alpha path in the high byte.
    uint32_t ColorAt(double x);
};
