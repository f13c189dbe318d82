#pragma once

#include <cstdint>

// Host identifiers of scene items and images, as the host's services hand them out.
// 0 stands for none; any other value is only meaningful to the host.
using HostItemId = int32_t;
using HostImageId = int32_t;
