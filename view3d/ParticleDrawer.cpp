#include "view3d/ParticleDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "engine/GeometryEntries.h"
#include "engine/ParticleBuffer.h"
#include "view3d/GLPrimitives.h"
#include "view3d/GLStateScope.h"
#include "view3d/View3D.h"
#include "view3d/ViewGlobals.h"

namespace {

constexpr double kTolerance = 1e-10;
// The bank turns by the angle in degrees as 180 / 3.14159 makes it, which OpenGL's own
// rotation then takes back to radians.
constexpr double kBankDegrees = 57.29582790879778;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// A seven-pixel plus sign centred in a square of 7 x 7 texels: the middle row and column.
constexpr GLsizei kTickSide = 7;

std::array<uint8_t, kTickSide * kTickSide> TickTexels() {
    std::array<uint8_t, kTickSide * kTickSide> texels{};
    for (GLsizei i = 0; i < kTickSide; ++i) {
        texels[kTickSide * (kTickSide / 2) + i] = 255;
        texels[kTickSide * i + kTickSide / 2] = 255;
    }
    return texels;
}

// Sends a particle's colour only when it differs from the one this walk sent last; the
// first particle's colour is always sent.
class ColourSender {
public:
    explicit ColourSender(GLPrimitives& gl) : gl_(gl) {}
    void Send(uint32_t colour) {
        if (Unchanged(colour)) return;
        SendColour(gl_, colour);
    }
    void SendWithoutAlpha(uint32_t colour) {
        if (Unchanged(colour)) return;
        gl_.Colour3(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16));
    }

private:
    bool Unchanged(uint32_t colour) {
        if (sent_ && colour == last_) return true;
        sent_ = true;
        last_ = colour;
        return false;
    }
    GLPrimitives& gl_;
    bool sent_ = false;
    uint32_t last_ = 0;
};

// The walk most drawings make: draw(p, details) for every live particle in record order,
// each after its colour has been sent.
template <typename Draw>
void ForEachLive(const ParticleBuffer& particles, ColourSender& colour, Draw draw) {
    const std::span<const ParticleRecord> records = particles.Records();
    const std::span<const ParticleDetails> details = particles.Details();
    for (size_t i = 0; i < records.size(); ++i) {
        const ParticleRecord& p = records[i];
        if (!IsLive(p)) continue;
        colour.Send(p.finalColor);
        draw(p, details[i]);
    }
}

// The size option as a point size or line width, clamped into the range OpenGL reports;
// 0 leaves the current one.
class PixelSizeScope {
public:
    using Setter = void (*)(GLfloat);
    PixelSizeScope(uint32_t size, GLenum range, GLenum state, Setter set) : set_(set), active_(size > 0) {
        if (!active_) return;
        glGetFloatv(state, &was_);
        GLfloat limits[2] = {1.0f, 1.0f};
        glGetFloatv(range, limits);
        set(std::clamp(static_cast<GLfloat>(size), limits[0], limits[1]));
    }
    ~PixelSizeScope() {
        if (active_) set_(was_);
    }
    PixelSizeScope(const PixelSizeScope&) = delete;
    PixelSizeScope& operator=(const PixelSizeScope&) = delete;

private:
    Setter set_;
    bool active_;
    GLfloat was_ = 1.0f;
};

// Where a shape's vertices go at one particle: origin + scale x (v x rotation). The
// shapes are turned on the processor, so a whole walk is one block of primitives.
struct ShapeFrame {
    Vec3 origin;
    Matrix3 rotation;
    double scale = 1.0;

    Vec3 Point(const Vec3& v) const { return origin + rotation.TransformVector(v) * scale; }
    Vec3 Normal(const Vec3& n) const { return rotation.TransformVector(n); }
};

// The rotation whose third row is the direction of motion (the shape's +z along the path),
// after the particle's own bank about z. Without motion there is no rotation, bank included.
// It is OrientationFromNormal's heading-then-pitch rotation, kept as a matrix: going through
// the quaternion costs a quarter more per particle.
Matrix3 AlignToPath(const Vec3& velocity, const Quaternion& orientation) {
    Vec3 v = velocity;
    if (!(v.Length() > kTolerance)) return Matrix3{};
    v.Normalize();
    const double r = std::sqrt(v.x * v.x + v.z * v.z);
    Matrix3 heading;
    if (r > kTolerance) {
        heading.m[0][0] = v.z / r;
        heading.m[0][2] = v.x / r;
        heading.m[2][0] = -v.x / r;
        heading.m[2][2] = v.z / r;
    }
    Matrix3 pitch;
    pitch.m[1][1] = r;
    pitch.m[1][2] = v.y;
    pitch.m[2][1] = -v.y;
    pitch.m[2][2] = r;
    Matrix3 path = heading * pitch;
    path.TransposeInPlace();
    const double bank = QuaternionToEuler(orientation).z * kBankDegrees * kRadiansPerDegree;
    Matrix3 banking;
    banking.m[0][0] = std::cos(bank);
    banking.m[0][1] = std::sin(bank);
    banking.m[1][0] = -std::sin(bank);
    banking.m[1][1] = std::cos(bank);
    return banking * path;
}

// The particle's frame at its details' size times the scale.
ShapeFrame FrameAt(const ParticleRecord& particle, const ParticleDetails& details, double scale,
                   ParticleOrientation orientation) {
    ShapeFrame frame{particle.position, Matrix3{}, details.size * scale};
    if (orientation == ParticleOrientation::Actual) frame.rotation = details.orientation.ToMatrix3();
    else if (orientation == ParticleOrientation::AlignToPath)
        frame.rotation = AlignToPath(particle.velocity, details.orientation);
    return frame;
}

void EmitPolygon(GLPrimitives& gl, const ShapeFrame& frame, const PointSet& points, const Polygon& polygon,
                 const Vec3& normal) {
    gl.Begin(GL_POLYGON);
    gl.Normal(frame.Normal(normal));
    for (int32_t index : polygon.indices) gl.Vertex(frame.Point(points.points[index]));
    gl.End();
}

bool IsUsable(const ParticleShape& shape) {
    return shape.polygons != nullptr && shape.faceNormals != nullptr && shape.polygons->pointSet != nullptr &&
           shape.polygons->Count() > 0;
}

// A three-sided pyramid with its apex on the particle and its base behind it. The sides
// are the triangles of a fan whose normals change at its fourth and fifth vertices, so each
// corner keeps the normal the fan gave it.
constexpr Vec3 kApex{0, 0, 0};
constexpr Vec3 kTop{0, 0.05, -0.1};
constexpr Vec3 kRight{0.0433, -0.025, -0.1};
constexpr Vec3 kLeft{-0.0433, -0.025, -0.1};
constexpr Vec3 kBelow{0, -0.9701425, 0.2425356};
constexpr Vec3 kRightSide{0.840175, 0.4850612, 0.2425306};
constexpr Vec3 kLeftSide{-0.840175, 0.4850612, 0.2425306};
constexpr Vec3 kBack{0, 0, -1};

struct Corner {
    const Vec3& point;
    const Vec3& normal;
};

constexpr Corner kPyramidCorners[12] = {
    {kApex, kBelow}, {kLeft, kBelow},     {kRight, kBelow},                     // fan apex, 1, 2
    {kApex, kBelow}, {kRight, kBelow},    {kTop, kRightSide},                   // fan apex, 2, 3
    {kApex, kBelow}, {kTop, kRightSide},  {kLeft, kLeftSide},                   // fan apex, 3, 4
    {kTop, kBack},   {kRight, kBack},     {kLeft, kBack},                       // the base
};

}  // namespace

void ParticleDrawer::Draw(View3D& view) {
    if (particles == nullptr || particles->Count() == 0) return;
    switch (drawType) {
    case ParticleDrawType::Points: DrawPoints(view); break;
    case ParticleDrawType::Ticks: DrawTicks(view); break;
    case ParticleDrawType::Triangles: DrawTriangles(view); break;
    case ParticleDrawType::Pyramids: DrawPyramids(view); break;
    case ParticleDrawType::ActualGeometry: DrawActualGeometry(view); break;
    case ParticleDrawType::None: break;
    }
    if (options & kShowTails) DrawTails(view);
    if ((options & kShowStrands) || particles->effectObjectType == static_cast<int32_t>(ParticleType::Segments))
        DrawStrands(view);
    if (options & kShowIndex) DrawIndexNumbers(view);
}

void ParticleDrawer::DrawActualGeometry(View3D& view) {
    switch (static_cast<ParticleType>(particles->effectObjectType)) {
    case ParticleType::Points: DrawPoints(view); break;
    case ParticleType::Segments: DrawStrands(view); break;
    case ParticleType::Polygons: DrawPolygonParticles(view); break;
    case ParticleType::SubObjects: DrawObjectParticles(view); break;
    }
}

void ParticleDrawer::DrawPoints(View3D& view) {
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    PixelSizeScope size(SizeOption(), GL_POINT_SIZE_RANGE, GL_POINT_SIZE, glPointSize);
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_POINTS);
    ForEachLive(*particles, colour, [&](const ParticleRecord& p, const ParticleDetails&) { gl.Vertex(p.position); });
    gl.End();
}

// The far end takes the particle's colour with the transparency 255, so that blending fades
// the tail out.
void ParticleDrawer::DrawTails(View3D& view) {
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    PixelSizeScope width(SizeOption(), GL_LINE_WIDTH_RANGE, GL_LINE_WIDTH, glLineWidth);
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_LINES);
    ForEachLive(*particles, colour, [&](const ParticleRecord& p, const ParticleDetails&) {
        gl.Vertex(p.position);
        colour.Send(p.finalColor | 0xFF000000u);
        gl.Vertex(p.previousPosition);
    });
    gl.End();
}

// Each tick is one point drawn as a 7 x 7 sprite of the plus sign: a bitmap per particle
// cost the renderer a pass of its own for every particle, a point does not. An odd sprite
// side covers the same pixels as the bitmap placed at the point with its centre 3 pixels in,
// and the sprite takes the point's depth as the bitmap takes its raster position's. The
// texture gives the shape only: the colour is the particle's, and in a transparent view its
// alpha blends the tick as it blended the bitmap.
void ParticleDrawer::DrawTicks(View3D& view) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kTickSide, kTickSide, 0, GL_ALPHA, GL_UNSIGNED_BYTE, TickTexels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // An opaque view draws the tick whatever the particle's alpha, as it drew the bitmap.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, view.IsTransparent() ? GL_MODULATE : GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_POINT_SPRITE);
    glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GL_TRUE);
    glPointSize(static_cast<GLfloat>(kTickSide));
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    DrawTickPoints(view);
    glDeleteTextures(1, &texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glPopAttrib();
}

void ParticleDrawer::DrawTickPoints(View3D& view) const {
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    std::optional<DepthMaskScope> depth;
    if (view.IsTransparent()) depth.emplace(DepthWrites::Off);
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_POINTS);
    ForEachLive(*particles, colour, [&](const ParticleRecord& p, const ParticleDetails&) { gl.Vertex(p.position); });
    gl.End();
}

void ParticleDrawer::DrawTriangles(View3D& view) {
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    const double spacing = GridSpacing();
    const ParticleOrientation orientation = Orientation();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_TRIANGLES);
    ForEachLive(*particles, colour, [&](const ParticleRecord& p, const ParticleDetails& d) {
        const ShapeFrame frame = FrameAt(p, d, spacing, orientation);
        gl.Vertex(frame.Point({0, 0, 0}));
        gl.Vertex(frame.Point({0.025, 0, -0.1}));
        gl.Vertex(frame.Point({-0.025, 0, -0.1}));
    });
    gl.End();
}

void ParticleDrawer::DrawPyramids(View3D& view) {
    glPushAttrib(GL_LIGHTING_BIT);
    const GLfloat specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.8f);
    const double spacing = GridSpacing();
    const ParticleOrientation orientation = Orientation();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_TRIANGLES);
    ForEachLive(*particles, colour, [&](const ParticleRecord& p, const ParticleDetails& d) {
        const ShapeFrame frame = FrameAt(p, d, spacing, orientation);
        for (const Corner& corner : kPyramidCorners) {
            gl.Normal(frame.Normal(corner.normal));
            gl.Vertex(frame.Point(corner.point));
        }
    });
    gl.End();
    glPopAttrib();
}

// The linked record is drawn to whether it is alive or not; a link outside the buffer (a
// played-back file may hold anything) is passed over.
void ParticleDrawer::DrawStrands(View3D& view) {
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    PixelSizeScope width(SizeOption(), GL_LINE_WIDTH_RANGE, GL_LINE_WIDTH, glLineWidth);
    const std::span<const ParticleRecord> records = particles->Records();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    gl.Begin(GL_LINES);
    for (const ParticleRecord& p : records) {
        if (!IsLive(p) || p.chainLink < 0 || static_cast<size_t>(p.chainLink) >= records.size()) continue;
        const ParticleRecord& linked = records[p.chainLink];
        colour.Send(p.finalColor);
        gl.Vertex(p.position);
        colour.Send(linked.finalColor);
        gl.Vertex(linked.position);
    }
    gl.End();
}

// The polygon is moved so that its first vertex sits on the particle. Sizes are the
// particles' own: the grid spacing does not scale real geometry.
void ParticleDrawer::DrawPolygonParticles(View3D& view) {
    if (shapes.empty() || !IsUsable(shapes.front())) return;
    const PolygonSet& polygons = *shapes.front().polygons;
    const VectorSet& normals = *shapes.front().faceNormals;
    const std::span<const ParticleRecord> records = particles->Records();
    const size_t n = std::min({static_cast<size_t>(polygons.Count()), records.size(), normals.vectors.size()});
    ShadeModelScope flat(GL_FLAT);
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    const ParticleOrientation orientation = Orientation();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    for (size_t i = 0; i < n; ++i) {
        const ParticleRecord& p = records[i];
        const Polygon& polygon = polygons.polygons[i];
        if (!IsLive(p) || polygon.indices.empty()) continue;
        colour.Send(p.finalColor);
        ShapeFrame frame = FrameAt(p, particles->Details()[i], 1.0, orientation);
        frame.origin -= frame.rotation.TransformVector(polygons.pointSet->points[polygon.indices.front()]) * frame.scale;
        EmitPolygon(gl, frame, *polygons.pointSet, polygon, normals.vectors[i]);
    }
}

void ParticleDrawer::DrawObjectParticles(View3D& view) {
    if (shapes.empty()) return;
    ShadeModelScope flat(GL_FLAT);
    const ParticleOrientation orientation = Orientation();
    const std::span<const ParticleRecord> records = particles->Records();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    for (size_t i = 0; i < records.size(); ++i) {
        const ParticleRecord& p = records[i];
        const ParticleShape& shape = shapes[i % shapes.size()];
        if (!IsLive(p) || !IsUsable(shape)) continue;
        colour.Send(p.finalColor);
        const ShapeFrame frame = FrameAt(p, particles->Details()[i], 1.0, orientation);
        const PolygonSet& polygons = *shape.polygons;
        const size_t count = std::min(static_cast<size_t>(polygons.Count()), shape.faceNormals->vectors.size());
        for (size_t k = 0; k < count; ++k)
            EmitPolygon(gl, frame, *polygons.pointSet, polygons.polygons[k], shape.faceNormals->vectors[k]);
    }
}

// The digits of the record index name their lists from the list base: '0' is base + 48.
void ParticleDrawer::DrawIndexNumbers(View3D& view) {
    const uint32_t base = DigitListBase();
    if (base == 0) return;
    DepthMaskScope depth(DepthWrites::Off);
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    GLint oldBase = 0;
    glGetIntegerv(GL_LIST_BASE, &oldBase);
    glListBase(base);
    const std::span<const ParticleRecord> records = particles->Records();
    GLPrimitives& gl = view.GL();
    ColourSender colour(gl);
    for (size_t i = 0; i < records.size(); ++i) {
        const ParticleRecord& p = records[i];
        if (!IsLive(p)) continue;
        colour.SendWithoutAlpha(p.finalColor);
        gl.RasterPos(p.position);
        char text[24];
        const int length = std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(i));
        gl.CallLists(length, text);
    }
    glListBase(static_cast<GLuint>(oldBase));
}
