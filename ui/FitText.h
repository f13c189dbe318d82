#pragma once

#include <cstdint>
#include <string>

class Control;

// The text as it fits right - left pixels in the control's font: unchanged when it fits,
// otherwise cut by trailing characters until the rest and "..." fit (or nothing is left)
// and ended with "...". The result may still be too wide when not even "..." fits.
std::string FitTextWithEllipsis(const Control& control, const char* text, int32_t left, int32_t right);
