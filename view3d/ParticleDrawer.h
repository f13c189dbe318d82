#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "view3d/Drawable.h"

class ParticleBuffer;
struct PolygonSet;
struct VectorSet;

// How a group's particles are shown ("Particle Shape").
enum class ParticleDrawType : int32_t {
    Points = 0,
    Ticks = 1,
    Triangles = 2,
    Pyramids = 3,
    ActualGeometry = 4,  // by the buffer's particle type
    None = 5,
};

// The particle type of a buffer (its effectObjectType), which Actual Geometry follows.
enum class ParticleType : int32_t { Points = 0, Segments = 1, Polygons = 2, SubObjects = 3 };

// How a particle's shape is turned (option bits 3-4).
enum class ParticleOrientation : uint32_t { Forward = 0, Actual = 1, AlignToPath = 2 };

// Option bits of the drawer.
inline constexpr uint32_t kShowTails = 1u << 0;
inline constexpr uint32_t kShowStrands = 1u << 1;
inline constexpr uint32_t kOrientationShift = 3;
inline constexpr uint32_t kOrientationMask = 3u << kOrientationShift;
inline constexpr uint32_t kSizeShift = 5;  // bits 5-7: point and line size in pixels, 0 keeps the current
inline constexpr uint32_t kSizeMask = 7u << kSizeShift;
inline constexpr uint32_t kShowIndex = 1u << 8;

// The geometry of one source file for the polygon and sub-object particle types; both
// entries belong to the group, which holds their geometry-cache references.
struct ParticleShape {
    const PolygonSet* polygons = nullptr;
    const VectorSet* faceNormals = nullptr;  // one per polygon
};

// Shows the live particles of one group at every paint: as points, ticks, triangles,
// pyramids or their own geometry, with tails, strands and index numbers as the options say.
// It reads the group's buffer and never changes it. Every particle is drawn in its own
// colour, sent only when it differs from the one sent last; each operation puts back the
// state it switches.
class ParticleDrawer : public Drawable {
public:
    static constexpr uint32_t kDefaultOptions = 0x57;  // tails, strands, align to path, size 2

    void Draw(View3D& view) override;

    virtual void DrawPoints(View3D& view);
    // A line from each particle to where it was, fading to alpha 0.
    virtual void DrawTails(View3D& view);
    // A seven-pixel plus sign at each particle.
    virtual void DrawTicks(View3D& view);
    virtual void DrawTriangles(View3D& view);
    virtual void DrawPyramids(View3D& view);
    // A line from each particle to the one its strand link names.
    virtual void DrawStrands(View3D& view);
    // Particle i shows polygon i of the first shape.
    virtual void DrawPolygonParticles(View3D& view);
    // Each particle shows a whole shape, the shapes dealt out in turn by record index.
    virtual void DrawObjectParticles(View3D& view);
    // The record index at each particle, in the digit display lists (skipped without them).
    virtual void DrawIndexNumbers(View3D& view);

    ParticleOrientation Orientation() const {
        return static_cast<ParticleOrientation>((options & kOrientationMask) >> kOrientationShift);
    }

    ParticleDrawType drawType = ParticleDrawType::ActualGeometry;
    uint32_t options = kDefaultOptions;
    std::vector<ParticleShape> shapes;
    const ParticleBuffer* particles = nullptr;  // not owned

private:
    void DrawActualGeometry(View3D& view);
    void DrawTickPoints(View3D& view) const;
    uint32_t SizeOption() const { return (options & kSizeMask) >> kSizeShift; }
};
