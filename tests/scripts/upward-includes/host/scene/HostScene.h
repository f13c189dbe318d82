#pragma once

#include "host/Host.h"
#include "host/scene/HostItem.h"
