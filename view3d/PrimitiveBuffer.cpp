#include "view3d/PrimitiveBuffer.h"

#include <GL/gl.h>

#include <cmath>
#include <new>

#include "view3d/GLPrimitives.h"

namespace {

constexpr int32_t kLowMask = 0xFFF;
constexpr int32_t kHighShift = 12;
constexpr double kKeySteps = 16777216.0;

Vec3 TransformDirection(const Matrix4& m, const Vec3& v) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

// Normals follow a transform by the inverse transpose of its linear part, so that they stay
// perpendicular to surfaces that are scaled unevenly; a singular part carries them as it is.
Matrix4 NormalMatrix(const Matrix4& model) {
    Matrix4 linear = model;
    linear.m[3][0] = linear.m[3][1] = linear.m[3][2] = 0.0;
    Matrix4 inverse;
    if (Matrix4::Inverse(linear, inverse) != 0) return linear;
    Matrix4 transposed;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) transposed.m[r][c] = inverse.m[c][r];
    return transposed;
}

}  // namespace

PrimitiveBuffer::PrimitiveBuffer(double far, double near)
    : lowHeads_(kBucketCount, -1), highHeads_(kBucketCount, -1), depthRange_(far - near), near_(near) {}

void PrimitiveBuffer::Reset() {
    if (count_ == 0) return;
    lowHeads_.assign(kBucketCount, -1);
    highHeads_.assign(kBucketCount, -1);
    count_ = 0;
}

int32_t PrimitiveBuffer::NewRecord() {
    if (count_ == static_cast<int32_t>(records_.size())) {
        try {
            records_.resize(records_.size() + kGrowth);
        } catch (const std::bad_alloc&) {
            return -1;
        }
    }
    return count_++;
}

void PrimitiveBuffer::AddFlatTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& normal) {
    const int32_t i = AddRecord(p0, p1, p2, true);
    if (i < 0) return;
    records_[i].normals[0] = TransformNormal(normal);
}

void PrimitiveBuffer::AddSmoothTriangle(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& q0,
                                        const Vec3& q1, const Vec3& q2) {
    const int32_t i = AddRecord(p0, p1, p2, false);
    if (i < 0) return;
    TriangleRecord& record = records_[i];
    record.normals[0] = TransformNormal(q0);
    record.normals[1] = TransformNormal(q1);
    record.normals[2] = TransformNormal(q2);
}

// The record joins the head of its first-pass bucket; the buckets are walked from the head,
// so the second pass sees equal low bits newest first and, by pushing onto its own heads,
// restores the order of adding.
int32_t PrimitiveBuffer::AddRecord(const Vec3& p0, const Vec3& p1, const Vec3& p2, bool flat) {
    const int32_t i = NewRecord();
    if (i < 0) return i;
    TriangleRecord& record = records_[i];
    record.vertices[0] = model_.TransformPoint(p0);
    record.vertices[1] = model_.TransformPoint(p1);
    record.vertices[2] = model_.TransformPoint(p2);
    record.colour = currentColour;
    record.flat = flat;
    record.key = DepthKey(record.vertices[0]);
    int32_t& head = lowHeads_[record.key & kLowMask];
    record.nextLow = head;
    head = i;
    return i;
}

// The depth of the first vertex in world space along the viewing direction (the view
// rotation's third row), scaled to 24 bits. A depth that is not a number, or beyond the
// far end, takes the largest key before it is converted, so it can never index past the
// buckets.
int32_t PrimitiveBuffer::DepthKey(const Vec3& worldPoint) const {
    const Vec3 forward{viewRotation_.m[2][0], viewRotation_.m[2][1], viewRotation_.m[2][2]};
    const double depth = worldPoint.Dot(forward);
    const double scaled = std::fabs((depth - near_) * kKeySteps / depthRange_);
    if (!(scaled < kMaxKey)) return kMaxKey;
    return static_cast<int32_t>(scaled);
}

Vec3 PrimitiveBuffer::TransformNormal(const Vec3& normal) const {
    Vec3 carried = TransformDirection(normalMatrix_, normal);
    carried.Normalize();
    return carried;
}

void PrimitiveBuffer::Flush(GLPrimitives& gl) {
    if (count_ == 0) return;
    SortByHighBits();
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    const GLboolean colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(GL_SMOOTH);
    Emit(gl);
    glDepthMask(GL_TRUE);
    if (!depthTest) glDisable(GL_DEPTH_TEST);
    if (culling) glEnable(GL_CULL_FACE);
    if (!colourMaterial) glDisable(GL_COLOR_MATERIAL);
}

// Second pass: each first-pass bucket in ascending order, its records onto the heads of the
// buckets of their high bits. The high heads are rebuilt at every flush, so a second flush
// of the same records gives the same order.
void PrimitiveBuffer::SortByHighBits() {
    highHeads_.assign(kBucketCount, -1);
    for (int32_t low = 0; low < kBucketCount; ++low) {
        for (int32_t i = lowHeads_[low]; i >= 0; i = records_[i].nextLow) {
            int32_t& head = highHeads_[records_[i].key >> kHighShift];
            records_[i].nextHigh = head;
            head = i;
        }
    }
}

// Farthest first: the high buckets from the top down, each from its head.
void PrimitiveBuffer::Emit(GLPrimitives& gl) const {
    bool colourSent = false;
    uint32_t lastColour = 0;
    gl.Begin(GL_TRIANGLES);
    for (int32_t high = kBucketCount - 1; high >= 0; --high) {
        for (int32_t i = highHeads_[high]; i >= 0; i = records_[i].nextHigh) {
            const TriangleRecord& record = records_[i];
            if (!colourSent || record.colour != lastColour) {
                const uint32_t c = record.colour;
                gl.Colour4(static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
                           static_cast<uint8_t>(c >> 24));
                lastColour = c;
                colourSent = true;
            }
            gl.Normal(record.normals[0]);
            gl.Vertex(record.vertices[0]);
            if (!record.flat) gl.Normal(record.normals[1]);
            gl.Vertex(record.vertices[1]);
            if (!record.flat) gl.Normal(record.normals[2]);
            gl.Vertex(record.vertices[2]);
        }
    }
    gl.End();
}

void PrimitiveBuffer::Free() {
    records_.clear();
    records_.shrink_to_fit();
    lowHeads_.assign(kBucketCount, -1);
    highHeads_.assign(kBucketCount, -1);
    count_ = 0;
}

void PrimitiveBuffer::SetModelMatrix(const Matrix4& model) {
    model_ = model;
    normalMatrix_ = NormalMatrix(model);
}

void PrimitiveBuffer::SetViewRotation(const Matrix4& rotation) { viewRotation_ = rotation; }
