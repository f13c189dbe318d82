/*
 * Makes lists of faces for the collision-tree tests and builds BspNode trees from them. Each
 * generator returns faces whose points run counter-clockwise seen from the side the normal points
 * to, so the normal and the point order must be changed together. The curved and random shapes get
 * both from Triangle, while the cube and the prism state them directly. The lists then go through
 * BuildTreeWithin, which adds one polygon per face in list order.
 */
#include "tests/engine/TestMeshes.h"

#include <array>
#include <cmath>

namespace {

TestFace Quad(const Vec3& normal, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    return {normal, {a, b, c, d}};
}

Vec3 Unit(Vec3 v) {
    v.Normalize();
    return v;
}

// The sum a + b + c is three times the centroid, so a negative dot product means the normal points
// toward the origin. Then the normal is negated and b and c change places, which keeps the winding
// in step with it.
TestFace Triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 normal = Unit((b - a).Cross(c - a));
    if (normal.Dot(a + b + c) < 0.0) return {normal.Negated(), {a, c, b}};
    return {normal, {a, b, c}};
}

// Each level makes three corner triangles and a middle one, all wound like the parent. The depth
// must start at 0 or more, since only exactly 0 ends the recursion.
void Subdivide(const Vec3& a, const Vec3& b, const Vec3& c, int depth, std::vector<TestFace>& faces) {
    if (depth == 0) {
        faces.push_back(Triangle(a, b, c));
        return;
    }
    const Vec3 ab = Unit((a + b) * 0.5);
    const Vec3 bc = Unit((b + c) * 0.5);
    const Vec3 ca = Unit((c + a) * 0.5);
    Subdivide(a, ab, ca, depth - 1, faces);
    Subdivide(ab, b, bc, depth - 1, faces);
    Subdivide(ca, bc, c, depth - 1, faces);
    Subdivide(ab, bc, ca, depth - 1, faces);
}

}  // namespace

std::vector<TestFace> CubeFaces() {
    return {
        Quad({1, 0, 0}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}),
        Quad({-1, 0, 0}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}),
        Quad({0, 1, 0}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}),
        Quad({0, -1, 0}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}),
        Quad({0, 0, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}),
        Quad({0, 0, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}),
    };
}

std::vector<TestFace> LPrismFaces() {
    const std::array<Vec3, 6> low = {{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}};
    const Vec3 up{0, 0, 1};
    std::vector<TestFace> sides;
    for (std::size_t i = 0; i < low.size(); ++i) {
        const Vec3& a = low[i];
        const Vec3& b = low[(i + 1) % low.size()];
        const Vec3 edge = b - a;
        // The outline runs counter-clockwise, so turning an edge (x, y) into (y, -x) points out of
        // the solid: the first edge (2, 0) gives (0, -2), facing -y.
        sides.push_back(Quad(Unit({edge.y, -edge.x, 0}), a, b, b + up, a + up));
    }
    TestFace bottom{{0, 0, -1}, {}};
    TestFace top{{0, 0, 1}, {}};
    for (std::size_t i = 0; i < low.size(); ++i) {
        // The bottom takes the outline backwards because it is seen from below.
        bottom.points.push_back(low[low.size() - 1 - i]);
        top.points.push_back(low[i] + up);
    }
    // Notch faces first: sides[3] is x = 1 (facing +x), sides[2] is y = 1 (facing +y).
    return {sides[3], sides[2], sides[0], sides[1], sides[4], sides[5], bottom, top};
}

std::vector<TestFace> IcosphereFaces(int subdivisions) {
    const double g = (1.0 + std::sqrt(5.0)) / 2.0;
    const std::array<Vec3, 12> v = {{{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                     {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                     {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}}};
    const int triangles[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<TestFace> faces;
    for (const auto& t : triangles) {
        // The raw corners lie about 1.9 from the origin, so they are scaled to length 1 before the
        // first split.
        Subdivide(Unit(v[t[0]]), Unit(v[t[1]]), Unit(v[t[2]]), subdivisions, faces);
    }
    return faces;
}

std::vector<TestFace> CrossingSoup(int n) {
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1u << 24);
    };
    std::vector<TestFace> faces;
    for (int i = 0; i < n; ++i) {
        // Braces fix the order of the draws from left to right; call parentheses would leave it to
        // the compiler and could change the mesh.
        const Vec3 a{next(), next(), next()}, b{next(), next(), next()}, c{next(), next(), next()};
        faces.push_back(Triangle(a, b, c));
    }
    return faces;
}

std::unique_ptr<BspNode> BuildTree(const std::vector<TestFace>& faces) {
    std::unique_ptr<BspNode> root;
    BspBudget unlimited = BspBudget::Unlimited();
    BuildTreeWithin(faces, unlimited, root);
    return root;
}

// Stops at the first face that AddPolygon refuses. It does not clear root itself, so faces join
// the tree the caller passes in.
bool BuildTreeWithin(const std::vector<TestFace>& faces, BspBudget& budget, std::unique_ptr<BspNode>& root) {
    for (const TestFace& face : faces) {
        BspPolygon polygon(face.normal);
        for (const Vec3& point : face.points) polygon.Append(point);
        if (!BspNode::AddPolygon(root, std::move(polygon), &budget)) return false;
    }
    return true;
}
