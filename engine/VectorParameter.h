#pragma once

#include "engine/Parameter.h"
#include "foundation/Vec3.h"

class ProjectFileStream;

// Three Parameters for a position, an orientation (heading, pitch, bank), a size or a
// direction.
class VectorParameter {
public:
    VectorParameter() = default;
    VectorParameter(const Vec3& values, double minimum, double maximum)
        : X(values.x, minimum, maximum), Y(values.y, minimum, maximum), Z(values.z, minimum, maximum) {}
    VectorParameter(const VectorParameter& other) = default;
    VectorParameter& operator=(const VectorParameter&) = delete;
    virtual ~VectorParameter() = default;

    // Evaluates X, Y and Z at t, in that order; read the results with Values().
    virtual void Evaluate(double t);
    // Stores the three current values (kinds and sources untouched) and returns them.
    Vec3 SetValues(double x, double y, double z);
    Vec3 Values() const { return {X.value, Y.value, Z.value}; }

    // Destroyed in the order Z, Y, X.
    Parameter X;
    Parameter Y;
    Parameter Z;
};

// Ends the caller's key line with nothing, then writes a block with the lines "X", "Y" and
// "Z", each in the Parameter form. Returns the first failed write's code, else kStreamOk.
int WriteVectorParameter(ProjectFileStream& stream, const VectorParameter& vector);
// Skips the rest of the key line, opens the block (its error is returned) and reads it to
// its end: "X", "Y" and "Z" in any order go to their Parameter, other lines are skipped.
int ReadVectorParameter(ProjectFileStream& stream, VectorParameter& vector);
