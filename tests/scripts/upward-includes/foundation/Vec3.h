#pragma once

#include "engine/Simulation.h"
#include "foundation/String.h"
#include "platform/HostIds.h"
