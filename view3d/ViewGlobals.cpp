/*
 * Holds the module-wide grid spacing and digit list base, stored as given, starting at 1.0 and 0.
 */
#include "view3d/ViewGlobals.h"

namespace {

double gridSpacing = 1.0;
uint32_t digitListBase = 0;

}  // namespace

double GridSpacing() { return gridSpacing; }

void SetGridSpacing(double spacing) { gridSpacing = spacing; }

uint32_t DigitListBase() { return digitListBase; }

void SetDigitListBase(uint32_t base) { digitListBase = base; }
