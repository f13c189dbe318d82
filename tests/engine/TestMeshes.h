#pragma once

#include <memory>
#include <vector>

#include "engine/BspNode.h"
#include "foundation/Vec3.h"

// A face as the object loader hands it to the collision tree: its normal and its points.
struct TestFace {
    Vec3 normal;
    std::vector<Vec3> points;
};

// The cube from (-1, -1, -1) to (1, 1, 1), faces in the order +x, -x, +y, -y, +z, -z.
std::vector<TestFace> CubeFaces();

// An L-shaped prism: the cross-section (0,0) (2,0) (2,1) (1,1) (1,2) (0,2) extruded from z = 0
// to z = 1, so the square (1..2, 1..2) is a notch. The two notch faces come first (x = 1, then
// y = 1), so the notch planes cut the caps and the long sides while the tree is built.
std::vector<TestFace> LPrismFaces();

// A unit icosahedron subdivided the given number of times (20 x 4^n triangles), vertices pushed
// onto the unit sphere: convex, with no two faces in one plane.
std::vector<TestFace> IcosphereFaces(int subdivisions);

// n large triangles in the unit cube, each corner at a pseudo-random place (the same on every
// run): nearly every one crosses many others, so the planes above it cut it into parts.
std::vector<TestFace> CrossingSoup(int n);

std::unique_ptr<BspNode> BuildTree(const std::vector<TestFace>& faces);
// Builds as BuildTree does, into root, within the budget; false when it ran out.
bool BuildTreeWithin(const std::vector<TestFace>& faces, BspBudget& budget, std::unique_ptr<BspNode>& root);
