#pragma once

#include <cmath>
#include <cstring>

#include "formats/CLocaleText.h"

// The whole text as a finite number in the C locale. False, with value untouched, for an
// empty text, trailing characters, NaN or an infinity.
inline bool ParseFiniteNumber(const char* text, double& value) {
    double read = 0.0;
    int used = 0;
    if (ScanInCLocale(text, "%lf%n", &read, &used) != 1) return false;
    if (static_cast<size_t>(used) != std::strlen(text) || !std::isfinite(read)) return false;
    value = read;
    return true;
}
