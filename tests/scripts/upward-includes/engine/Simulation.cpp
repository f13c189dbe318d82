#include "engine/Simulation.h"

#include <vector>

#include "ParticleBuffer.h"
#include "scene/pages/ScenePage.h"
#include "tests/engine/EmitterFixtures.h"
