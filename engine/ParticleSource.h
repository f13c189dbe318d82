#pragma once

#include <cstdint>
#include <optional>

#include "engine/ItemPlacement.h"
#include "engine/Parameter.h"
#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"

class GeometryCache;
struct ImagePixels;
struct PointSet;
struct RotationSet;
struct TriangleSet;
struct RandomStream;

// The values are those of the project file and the source menu.
enum class SourceType : int32_t {
    EllipseVolume = 0,   // within the unit ball
    EllipseSurface = 1,  // on the unit sphere
    BoxVolume = 2,       // within the cube from -1 to 1
    BoxSurface = 3,      // on that cube's faces
    ObjectVertices = 4,  // at an object's points
    ObjectFaces = 5,     // on an object's polygons, uniformly by area
    Bitmap = 6,          // on an image's pixels, one thousandth of a unit apart
};

// One drawn point of a source, in its own space (see ParticleSource).
struct SourceSample {
    Vec3 point;
    Quaternion orientation;  // turns +z onto the surface normal there
    uint32_t color = 0;      // of a drawn pixel: red in the low byte
};

// Where particles are born (or, for the Assembler, where they go): placed in the world like
// an item frame, it draws one point at a time in its own space, with an orientation (the
// surface's, when UseNormals is on) and, for images, the pixel's colour. Emitters read point,
// pointOrientation and pointColor after each RandomPoint and take the point into the world
// through worldMatrix.
//
// Object and image data come from a geometry cache: one reference per entry the type needs,
// held from a successful LoadFile until the next one or the source's destruction, so the
// cache must outlive the source.
class ParticleSource : public ItemPlacement {
public:
    // At the origin, unrotated, size (1, 1, 1), type EllipseVolume, random order, no normals;
    // evaluated at time 0.
    ParticleSource();
    // Every value and the last drawn point, with references of its own to the same entries
    // and to the parent.
    ParticleSource(const ParticleSource& other);
    ParticleSource& operator=(const ParticleSource&) = delete;
    ~ParticleSource();

    // Evaluates Position, Orientation, Size and UseNormals at t and places the source.
    void Evaluate(double t);
    // Starts a new motion history at t and the ordered walk at its first element, then
    // evaluates at t.
    void Reset(double t);

    // Releases the entries held; then takes what the type needs of the named file or image:
    // ObjectVertices the points (and the vertex rotations, when the file has polygons),
    // ObjectFaces the triangles and face rotations, Bitmap the image. False, holding nothing,
    // for an empty name, a type without data, or data that does not load.
    bool LoadFile(const char* name, GeometryCache& cache);
    // The name the held data was loaded under; empty when nothing is held.
    const char* FileName() const;
    // What the held data holds, 0 for what is not held: the object's points (ObjectVertices),
    // its polygons (ObjectFaces), the image's rows and columns (Bitmap).
    int32_t PointCount() const;
    int32_t PolygonCount() const;
    int32_t ImageRows() const;
    int32_t ImageColumns() const;

    // Draws the next point into point, pointOrientation and pointColor (see the types). With
    // nothing loaded an object or image source gives the origin, unrotated, colour 0.
    void RandomPoint();
    // The last drawn point, orientation and colour.
    SourceSample Sample() const { return {point, pointOrientation, pointColor}; }
    // The draws one sample takes when the sample depends on its draws alone (the ball, the
    // sphere, the cube and its faces), so that any thread may draw it from a stream of its
    // own; none for the types that walk or pick from loaded data.
    std::optional<uint32_t> IndependentSampleDraws() const;
    // A sample of one of those four types from the stream, the same as RandomPoint gives from
    // the same draws; it changes nothing of the source.
    SourceSample SampleSolid(RandomStream& random) const;

    SourceType type = SourceType::EllipseVolume;
    Parameter Ordered{0.0, 0.0, 1.0};     // above 0: vertices, faces and pixels in order
    Parameter UseNormals{0.0, 0.0, 1.0};  // above 0: points carry the surface's orientation
    Vec3 point;                           // the last drawn point, in the source's own space
    Quaternion pointOrientation;          // turns +z onto the surface normal there
    uint32_t pointColor = 0;              // of the last drawn pixel: red in the low byte
    int32_t index = 0;  // ordered: the next vertex, triangle or pixel; random: the last one drawn

private:
    void ReleaseAll();
    bool WithNormals() const { return UseNormals.value > 0.0; }
    bool InOrder() const { return Ordered.value > 0.0; }
    SourceSample SampleInSolid(RandomStream& random) const;
    SourceSample SampleOnBoxFace(RandomStream& random) const;
    void DrawVertex();
    void DrawOnFaces();
    void DrawPixel();

    PointSet* points_ = nullptr;
    RotationSet* vertexRotations_ = nullptr;
    TriangleSet* triangles_ = nullptr;
    RotationSet* faceRotations_ = nullptr;
    ImagePixels* image_ = nullptr;
    GeometryCache* cache_ = nullptr;  // set while anything is held
};
