#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// x rounded half away from zero: x + 0.5 truncated toward zero for x >= 0, x - 0.5 truncated
// toward zero otherwise; how a time in frames becomes a frame number. Saturates at the ends of
// the 32-bit range; NaN gives 0.
inline int32_t RoundHalfAwayFromZero(double x) {
    if (std::isnan(x)) return 0;
    const double rounded = std::trunc(x >= 0.0 ? x + 0.5 : x - 0.5);
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}
