#include "project/WindowGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The far edge of a window of that many pixels from near, or false when the window would be
// empty or the edge past the range of a coordinate.
bool FarEdge(int32_t nearEdge, int32_t extent, int32_t& farEdge) {
    if (extent < 1) return false;
    const int64_t edge = int64_t{nearEdge} + extent - 1;
    if (edge > std::numeric_limits<int32_t>::max()) return false;
    farEdge = static_cast<int32_t>(edge);
    return true;
}

}  // namespace

bool WindowGeometry::SetWidth(int32_t width) { return FarEdge(rectangle.left, width, rectangle.right); }

bool WindowGeometry::SetHeight(int32_t height) { return FarEdge(rectangle.top, height, rectangle.bottom); }

bool WindowGeometry::SetRatio(double& ratio, double value) {
    if (std::isnan(value)) return false;
    ratio = std::clamp(value, 0.0, 1.0);
    return true;
}

WindowGeometry& MainWindowGeometry() {
    static WindowGeometry geometry;
    return geometry;
}
