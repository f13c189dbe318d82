#pragma once

#include <cstdint>

#include "foundation/String.h"

// What a sheet book lists a page by: its page number and the title by which it is found.
struct PageEntry {
    int32_t id = 0;
    String name;
};
