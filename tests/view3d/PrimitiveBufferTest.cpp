#include "view3d/PrimitiveBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ViewTestSupport.h"

namespace {

// Flush calls OpenGL, so the buffer is used with the stand-in's context current.
class PrimitiveBufferTest : public ViewTest {
protected:
    // A flat triangle whose first vertex sits at depth z on the default viewing axis.
    void AddAt(double z, uint32_t colour) {
        buffer.currentColour = colour;
        buffer.AddFlatTriangle({0, 0, z}, {1, 0, z}, {0, 1, z}, {0, 0, -1});
    }
    // The colour of every emitted triangle in drawing order, with what was sent.
    void FlushRecorded() {
        recording.calls.clear();
        buffer.Flush(recording);
    }
    std::vector<double> DrawnDepths() const {
        std::vector<double> depths;
        const std::vector<Vec3> vertices = recording.Vertices();
        for (size_t i = 0; i < vertices.size(); i += 3) depths.push_back(vertices[i].z);
        return depths;
    }

    PrimitiveBuffer buffer{1000.0, -1000.0};
    RecordingPrimitives recording;
};

TEST_F(PrimitiveBufferTest, DrawsFarthestFirstAndEqualDepthsInTheOrderAdded) {
    // Depths chosen so that low and high key bits both matter.
    AddAt(5.0, 0xFF0000FF);
    AddAt(-300.0, 0xFF00FF00);
    AddAt(700.0, 0xFFFF0000);
    AddAt(5.0, 0xFF00FFFF);  // same key as the first
    AddAt(5.001, 0xFFFFFF00);  // a few key steps farther
    FlushRecorded();
    EXPECT_EQ(DrawnDepths(), (std::vector<double>{700.0, 5.001, 5.0, 5.0, -300.0}));
    EXPECT_EQ(recording.Colours(),
              (std::vector<uint32_t>{0xFFFF0000, 0xFFFFFF00, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00}));
    ASSERT_EQ(recording.Of(PrimitiveCall::Begin).size(), 1u) << "one block for all";
    EXPECT_EQ(recording.Of(PrimitiveCall::Begin)[0].value, static_cast<uint32_t>(GL_TRIANGLES));
}

// Right at the near end the key's high bits are all 0: that bucket is drawn too, last.
TEST_F(PrimitiveBufferTest, TheNearestDepthsAreDrawnLast) {
    AddAt(-999.9, 0xFF0000FF);
    AddAt(0.0, 0xFF00FF00);
    FlushRecorded();
    EXPECT_EQ(DrawnDepths(), (std::vector<double>{0.0, -999.9}));
}

TEST_F(PrimitiveBufferTest, ColourIsSentOnlyWhenItChangesAndAlwaysFirst) {
    AddAt(3.0, 0xFFFFFFFF);  // white opaque: a first colour equal to no colour yet sent
    AddAt(2.0, 0xFFFFFFFF);
    AddAt(1.0, 0x80000000);
    AddAt(0.0, 0x80000000);
    AddAt(-1.0, 0xFFFFFFFF);
    FlushRecorded();
    EXPECT_EQ(recording.Colours(), (std::vector<uint32_t>{0xFFFFFFFF, 0x80000000, 0xFFFFFFFF}));
}

TEST_F(PrimitiveBufferTest, FlushingTwiceDrawsTheSameOrderAndResetEmpties) {
    AddAt(1.0, 0xFF0000FF);
    AddAt(2.0, 0xFF00FF00);
    FlushRecorded();
    const std::vector<double> first = DrawnDepths();
    FlushRecorded();
    EXPECT_EQ(DrawnDepths(), first);
    buffer.Reset();
    FlushRecorded();
    EXPECT_TRUE(recording.calls.empty());
}

// Depths beyond the far end, and depths that are not numbers, take the largest key instead
// of an integer conversion that is undefined and indexes past the buckets.
TEST_F(PrimitiveBufferTest, DepthsOutOfRangeTakeTheFarthestKey) {
    const double cases[] = {1e300, std::numeric_limits<double>::infinity(), std::nan(""), 1000.0 + 1e-3};
    for (double depth : cases) {
        buffer.Reset();
        AddAt(depth, 0xFF000000);
        EXPECT_EQ(buffer.Record(0).key, PrimitiveBuffer::kMaxKey) << depth;
    }
    buffer.Reset();
    AddAt(-1000.0, 0xFF000000);
    EXPECT_EQ(buffer.Record(0).key, 0);
    AddAt(0.0, 0xFF000000);
    EXPECT_EQ(buffer.Record(1).key, 0x800000);
}

// The key is the depth of the vertex where it ends up: moved and turned by the model matrix,
// and measured along the camera's viewing direction.
TEST_F(PrimitiveBufferTest, DepthFollowsTheModelMatrixAndTheViewingDirection) {
    Matrix4 moved;
    ComposeTransform(moved, {0, 0, 500}, Quaternion{}, {1, 1, 1});
    buffer.SetModelMatrix(moved);
    AddAt(0.0, 0xFF000000);
    EXPECT_EQ(buffer.Record(0).key, 0xC00000) << "moved 500 along the view";
    EXPECT_EQ(buffer.Record(0).vertices[0], (Vec3{0, 0, 500}));

    Matrix4 turned;
    ComposeTransform(turned, {0, 0, 0}, EulerToQuaternion({kPi / 2, 0, 0}), {1, 1, 1});
    buffer.SetModelMatrix(turned);
    buffer.currentColour = 0xFF000000;
    buffer.AddFlatTriangle({0, 0, 250}, {1, 0, 250}, {0, 1, 250}, {0, 0, 1});
    EXPECT_NEAR(buffer.Record(1).key, 0x800000, 1) << "z turned onto x, across the view";

    Matrix4 cameraFacingX;
    EulerToQuaternion({kPi / 2, 0, 0}).ToMatrix3().ToMatrix4(cameraFacingX);
    buffer.SetViewRotation(cameraFacingX);
    buffer.SetModelMatrix(Matrix4{});
    buffer.AddFlatTriangle({250, 0, 0}, {250, 1, 0}, {250, 0, 1}, {0, 0, 1});
    EXPECT_NEAR(buffer.Record(2).key, 0xA00000, 1) << "a camera facing +x sees x as depth";
}

// Normals go to world space with the triangles; an uneven scale keeps them perpendicular.
TEST_F(PrimitiveBufferTest, NormalsAreCarriedByTheModelMatrix) {
    Matrix4 turned;
    ComposeTransform(turned, {5, 5, 5}, EulerToQuaternion({kPi / 2, 0, 0}), {1, 1, 1});
    buffer.SetModelMatrix(turned);
    buffer.AddFlatTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2});
    const Vec3 n = buffer.Record(0).normals[0];
    EXPECT_NEAR(n.x, 1.0, 1e-9);
    EXPECT_NEAR(n.y, 0.0, 1e-9);
    EXPECT_NEAR(n.z, 0.0, 1e-9);

    Matrix4 squashed;
    squashed.SetScale(1.0, 4.0, 1.0);
    buffer.SetModelMatrix(squashed);
    const Vec3 a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1};
    Vec3 normal = (b - a).Cross(c - a);
    buffer.AddSmoothTriangle(a, b, c, normal, normal, normal);
    const TriangleRecord& record = buffer.Record(1);
    const Vec3 edge1 = record.vertices[1] - record.vertices[0];
    const Vec3 edge2 = record.vertices[2] - record.vertices[0];
    for (const Vec3& carried : record.normals) {
        EXPECT_NEAR(carried.Dot(edge1), 0.0, 1e-9);
        EXPECT_NEAR(carried.Dot(edge2), 0.0, 1e-9);
        EXPECT_NEAR(carried.Length(), 1.0, 1e-12);
    }
    FlushRecorded();
    EXPECT_EQ(recording.Of(PrimitiveCall::Normal).size(), 4u) << "one for the flat, three for the smooth";

    // A flattened model has no inverse: its linear part carries the normals as it is, so
    // a normal along the flattened axis comes out of length 0.
    Matrix4 flat;
    flat.SetScale(1.0, 1.0, 0.0);
    buffer.SetModelMatrix(flat);
    buffer.AddFlatTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(buffer.Record(2).normals[0], (Vec3{0, 0, 0}));
}

TEST_F(PrimitiveBufferTest, RecordsGrowPastOneBlockAndStayAcrossFrames) {
    for (int32_t i = 0; i < PrimitiveBuffer::kGrowth + 10; ++i) AddAt(i * 0.01, 0xFF000000);
    EXPECT_EQ(buffer.Count(), PrimitiveBuffer::kGrowth + 10);
    FlushRecorded();
    EXPECT_EQ(recording.Vertices().size(), 3u * (PrimitiveBuffer::kGrowth + 10));
    const std::vector<double> depths = DrawnDepths();
    EXPECT_TRUE(std::is_sorted(depths.rbegin(), depths.rend()));
}

TEST_F(PrimitiveBufferTest, FlushLeavesTheEnablesItFoundAndDepthWritesOn) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_COLOR_MATERIAL);
    AddAt(1.0, 0xFF000000);
    const GLStateSnapshot before = GLStateSnapshot::Take();
    FlushRecorded();
    EXPECT_EQ(before.Difference(GLStateSnapshot::Take()), "");
}

}  // namespace
