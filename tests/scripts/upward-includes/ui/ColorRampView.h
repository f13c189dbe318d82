#pragma once

#include "engine/Envelope.h"
#include "view3d/View3D.h"
