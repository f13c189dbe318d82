#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/Matrix.h"
#include "foundation/Vec3.h"

class GLPrimitives;

// One transparent triangle waiting to be drawn, already in world space.
struct TriangleRecord {
    int32_t nextLow = -1;   // the next record of its first-pass bucket
    int32_t nextHigh = -1;  // the next record of its second-pass bucket
    Vec3 vertices[3];
    Vec3 normals[3];        // only the first for a flat triangle
    uint32_t colour = 0;    // 0xAABBGGRR, a true alpha
    int32_t key = 0;        // depth key, 0 to 0xFFFFFF; larger is farther
    bool flat = true;
};

// Collects a frame's transparent triangles and draws them back to front after every
// drawable has drawn. The depth key is 24 bits along the camera's viewing direction; a
// two-pass bucket sort (12 low bits, then 12 high bits) orders them in linear time, and
// triangles of equal key keep the order in which they were added. Records are kept from
// frame to frame, so a steady scene allocates nothing.
class PrimitiveBuffer {
public:
    static constexpr int32_t kBucketCount = 4096;
    static constexpr int32_t kGrowth = 16384;
    static constexpr int32_t kMaxKey = 0xFFFFFF;

    // Depths are measured along the viewing direction, from near to far.
    PrimitiveBuffer(double far, double near);

    // Forgets the records of the last frame (keeping their storage).
    void Reset();
    // The index of a new record at the end; -1 when the records cannot grow, and the
    // triangle is then dropped.
    int32_t NewRecord();
    // p0..p2 in the model space of SetModelMatrix; the normal(s) too, and are carried to
    // world space with it. Stamped with the current colour.
    void AddFlatTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& normal);
    void AddSmoothTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& q0, const Vec3& q1,
                           const Vec3& q2);
    // Sorts and draws every record in one GL_TRIANGLES block, farthest first, with depth
    // writes off; sends a colour only when it differs from the previous triangle's. Leaves
    // the depth test, culling and colour material as it found them.
    void Flush(GLPrimitives& gl);
    // Frees the records and the buckets' contents.
    void Free();

    // The transform of the triangles added from now on.
    void SetModelMatrix(const Matrix4& model);
    // The camera's rotation, whose third row is the viewing direction.
    void SetViewRotation(const Matrix4& rotation);

    // 0xAABBGGRR with a true alpha (255 opaque).
    uint32_t currentColour = 0x00FF0000u;

    int32_t Count() const { return count_; }
    const TriangleRecord& Record(int32_t index) const { return records_[index]; }
    const Matrix4& ModelMatrix() const { return model_; }
    const Matrix4& ViewRotation() const { return viewRotation_; }

private:
    int32_t AddRecord(const Vec3& p0, const Vec3& p1, const Vec3& p2, bool flat);
    int32_t DepthKey(const Vec3& worldPoint) const;
    Vec3 TransformNormal(const Vec3& normal) const;
    void SortByHighBits();
    void Emit(GLPrimitives& gl) const;

    std::vector<int32_t> lowHeads_;
    std::vector<int32_t> highHeads_;
    std::vector<TriangleRecord> records_;
    int32_t count_ = 0;
    Matrix4 model_;
    Matrix4 normalMatrix_;  // carries normals: the inverse transpose of the model's rotation part
    Matrix4 viewRotation_;
    double depthRange_;
    double near_;
};
