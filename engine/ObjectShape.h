#pragma once

#include <cstddef>

#include "engine/BoxShape.h"

class GeometryCache;
struct CollisionTree;
struct PointSet;
class SegmentList;

// The solid of a LightWave object: its collision tree, with the box of its points as a quick
// first test. Holds one reference on the tree entry of its cache from a successful Load until
// the next Load or its destruction, so the cache must outlive it.
class ObjectShape : public BoxShape {
public:
    ObjectShape() = default;
    // The same mesh, with a tree reference of its own.
    ObjectShape(const ObjectShape& other);
    ObjectShape& operator=(const ObjectShape&) = delete;
    ~ObjectShape() override;

    // Without a tree, or when p lies outside the points' box, false. Otherwise the segment
    // from p to q is classified against the tree: p is inside when the motion from q entered
    // the solid (the contact is where it first did, along the move) or when the whole segment
    // lies inside. A point that stayed inside is put back out along its motion: the contact is
    // where the line back from q leaves the solid, with a negative fraction.
    bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const override;
    // An object keeps its mesh: its size is applied by the frame.
    void Resize(const Vec3& /*size*/) override {}
    std::unique_ptr<ShapeImplementation> Clone() const override;

    // Releases the tree held; then, for a name that is not empty, takes the file's collision
    // tree from the cache and sets the box from its points. False, holding nothing, when the
    // name is empty or the file gives no tree.
    bool Load(const char* fileName, GeometryCache& cache);
    // The box of the points: their centre and half size, all zero when the half size is.
    void SetMesh(const PointSet& points);
    // The name of the file whose tree is held; empty without one.
    const char* FileName() const;
    bool HasTree() const { return tree_ != nullptr; }
    // The nodes of the collision tree held; 0 without one.
    std::size_t NodeCount() const;

    Vec3 center;
    Vec3 negatedCenter;

private:
    void ReleaseTree();
    bool InsideSplit(SegmentList& segment, const Vec3& p, const Vec3& q, ContactRecord* contact) const;
    bool InsideWhole(const Vec3& p, const Vec3& q, ContactRecord* contact) const;

    CollisionTree* tree_ = nullptr;
    GeometryCache* cache_ = nullptr;  // the cache tree_ came from
};
