#pragma once

#include <array>

#include "project/ForceSheet.h"

class AffectedGroupsRow;
class BoundingShapeGroup;
class ParameterRow;
class TextRow;

// The Particle Field's sheet: "Name", "Affected Particle Groups", the six values of the law
// and "Bounding Shape", numbered as ParticleFieldRow gives; no row is selected at first.
class ParticleFieldSheet : public ForceSheet {
public:
    explicit ParticleFieldSheet(Control* parent) : ForceSheet(parent, "ParticleField") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    std::array<ParameterRow*, 6> law{};  // cutoff, happy, repel, repel falloff, attract, attract falloff
    BoundingShapeGroup* bounds = nullptr;
};
