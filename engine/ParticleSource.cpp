#include "engine/ParticleSource.h"

#include <cmath>

#include "engine/GeometryCache.h"
#include "engine/PointOnTriangles.h"
#include "engine/SurfaceNormals.h"
#include "foundation/Random.h"

namespace {

// A draw scaled into (-1, 1).
double RandomSigned(RandomStream& random) { return random.Next() * (2.0 / kRandomModulus) - 1.0; }

// An index from 0 to last: the integer part of RandomNext x last / (2^31 - 1) + 0.5, so the
// first and the last come half as often as the others.
int32_t RandomIndex(int32_t last) {
    return static_cast<int32_t>(RandomNext() * static_cast<double>(last) / kRandomModulus + 0.5);
}

// The colour of a pixel as particles take it: its red, green and blue, with the fourth byte a
// transparency (255 minus the pixel's alpha).
uint32_t ParticleColor(uint32_t pixel) { return (pixel & 0x00FFFFFFu) | (255u - (pixel >> 24)) << 24; }

// Another reference to the entry of the same name, or null without one.
template <class Entry>
Entry* Reacquire(GeometryCache& cache, Entry* (GeometryCache::*get)(const char*), const Entry* entry) {
    return entry != nullptr ? (cache.*get)(entry->fileName.Text()) : nullptr;
}

}  // namespace

ParticleSource::ParticleSource() { Evaluate(0.0); }

// The entries are listed under the other's names, so getting them again only adds references.
ParticleSource::ParticleSource(const ParticleSource& other)
    : ItemPlacement(other),
      type(other.type),
      Ordered(other.Ordered),
      UseNormals(other.UseNormals),
      point(other.point),
      pointOrientation(other.pointOrientation),
      pointColor(other.pointColor),
      index(other.index),
      cache_(other.cache_) {
    if (cache_ == nullptr) return;
    points_ = Reacquire(*cache_, &GeometryCache::GetPoints, other.points_);
    vertexRotations_ = Reacquire(*cache_, &GeometryCache::GetVertexRotations, other.vertexRotations_);
    triangles_ = Reacquire(*cache_, &GeometryCache::GetTriangles, other.triangles_);
    faceRotations_ = Reacquire(*cache_, &GeometryCache::GetFaceRotations, other.faceRotations_);
    image_ = Reacquire(*cache_, &GeometryCache::GetImage, other.image_);
}

ParticleSource::~ParticleSource() { ReleaseAll(); }

void ParticleSource::Evaluate(double t) {
    AdvanceTo(t);
    Position.Evaluate(t);
    Orientation.Evaluate(t);
    Size.Evaluate(t);
    UseNormals.Evaluate(t);
    Place();
}

void ParticleSource::Reset(double t) {
    ClearMotion(t);
    index = 0;
    Evaluate(t);
}

bool ParticleSource::LoadFile(const char* name, GeometryCache& cache) {
    ReleaseAll();
    if (name == nullptr || name[0] == '\0') return false;
    switch (type) {
        case SourceType::ObjectVertices:
            points_ = cache.GetPoints(name);
            if (points_ == nullptr) return false;
            vertexRotations_ = cache.GetVertexRotations(name);  // none for an object of points only
            break;
        case SourceType::ObjectFaces:
            triangles_ = cache.GetTriangles(name);
            faceRotations_ = cache.GetFaceRotations(name);
            if (triangles_ == nullptr || faceRotations_ == nullptr) {
                cache.ReleaseTriangles(triangles_);
                cache.ReleaseFaceRotations(faceRotations_);
                triangles_ = nullptr;
                faceRotations_ = nullptr;
                return false;
            }
            break;
        case SourceType::Bitmap:
            image_ = cache.GetImage(name);
            if (image_ == nullptr) return false;
            break;
        default:
            return false;
    }
    cache_ = &cache;
    return true;
}

const char* ParticleSource::FileName() const {
    if (points_ != nullptr) return points_->fileName.Text();
    if (triangles_ != nullptr) return triangles_->fileName.Text();
    if (image_ != nullptr) return image_->fileName.Text();
    return "";
}

int32_t ParticleSource::PointCount() const { return points_ != nullptr ? points_->Count() : 0; }

// One face rotation per polygon, those without an area included.
int32_t ParticleSource::PolygonCount() const { return faceRotations_ != nullptr ? faceRotations_->Count() : 0; }

int32_t ParticleSource::ImageRows() const { return image_ != nullptr ? image_->height : 0; }

int32_t ParticleSource::ImageColumns() const { return image_ != nullptr ? image_->width : 0; }

void ParticleSource::ReleaseAll() {
    if (cache_ != nullptr) {
        cache_->ReleasePoints(points_);
        cache_->ReleaseVertexRotations(vertexRotations_);
        cache_->ReleaseTriangles(triangles_);
        cache_->ReleaseFaceRotations(faceRotations_);
        cache_->ReleaseImage(image_);
    }
    points_ = nullptr;
    vertexRotations_ = nullptr;
    triangles_ = nullptr;
    faceRotations_ = nullptr;
    image_ = nullptr;
    cache_ = nullptr;
}

// Every type draws its random numbers in a fixed order, so that a project simulates the same
// from the same seed.
void ParticleSource::RandomPoint() {
    pointOrientation = {};
    point = {};
    pointColor = 0;
    switch (type) {
        case SourceType::EllipseVolume:
        case SourceType::EllipseSurface:
        case SourceType::BoxVolume:
        case SourceType::BoxSurface: {
            const SourceSample sample = SampleSolid(SharedRandom());
            point = sample.point;
            pointOrientation = sample.orientation;
            break;
        }
        case SourceType::ObjectVertices:
            DrawVertex();
            break;
        case SourceType::ObjectFaces:
            DrawOnFaces();
            break;
        case SourceType::Bitmap:
            DrawPixel();
            break;
    }
}

std::optional<uint32_t> ParticleSource::IndependentSampleDraws() const {
    switch (type) {
        case SourceType::EllipseSurface:
            return 2;
        case SourceType::EllipseVolume:
        case SourceType::BoxVolume:
        case SourceType::BoxSurface:
            return 3;
        default:
            return std::nullopt;
    }
}

SourceSample ParticleSource::SampleSolid(RandomStream& random) const {
    return type == SourceType::BoxSurface ? SampleOnBoxFace(random) : SampleInSolid(random);
}

// Within the unit ball the radius is drawn uniformly, so points gather toward the centre. The
// orientation with normals looks out from the centre.
SourceSample ParticleSource::SampleInSolid(RandomStream& random) const {
    SourceSample sample;
    if (type == SourceType::EllipseVolume) {
        const double r = random.Unit();
        const double a1 = random.Angle();
        const double a2 = random.Angle();
        sample.point = {r * std::sin(a1) * std::sin(a2), r * std::cos(a2), r * std::sin(a2) * std::cos(a1)};
    } else if (type == SourceType::EllipseSurface) {
        const double a1 = random.Angle();
        const double a2 = random.Angle();
        sample.point = {std::cos(a2) * std::sin(a1), std::sin(a2) * std::sin(a1), std::cos(a1)};
    } else {
        sample.point = {RandomSigned(random), RandomSigned(random), RandomSigned(random)};  // braced: drawn x, y, z
    }
    if (!WithNormals()) return sample;
    Vec3 normal = sample.point;
    normal.Normalize();
    sample.orientation = OrientationFromNormal(normal);
    return sample;
}

// Two coordinates on the face, then the face: the integer part of RandomNext x 5 / (2^31 - 1)
// + 0.5, so faces 0 and 5 come half as often as faces 1 to 4.
SourceSample ParticleSource::SampleOnBoxFace(RandomStream& random) const {
    const double p = RandomSigned(random);
    const double q = RandomSigned(random);
    const int32_t face = static_cast<int32_t>(random.Next() * (5.0 / kRandomModulus) + 0.5);
    const struct {
        Vec3 point;
        Vec3 normal;
    } faces[] = {
        {{p, q, 1}, {0, 0, 1}},  {{1, q, p}, {1, 0, 0}},  {{q, p, -1}, {0, 0, -1}},
        {{-1, p, q}, {-1, 0, 0}}, {{p, 1, q}, {0, 1, 0}}, {{q, -1, p}, {0, -1, 0}},
    };
    SourceSample sample;
    sample.point = faces[face].point;
    if (WithNormals()) sample.orientation = OrientationFromNormal(faces[face].normal);
    return sample;
}

void ParticleSource::DrawVertex() {
    if (points_ == nullptr || points_->Count() == 0) return;
    const int32_t count = points_->Count();
    const bool ordered = InOrder();
    if (!ordered) {
        index = RandomIndex(count - 1);
    } else if (index < 0 || index >= count) {
        index = 0;  // left from an earlier, larger file
    }
    point = points_->points[index];
    if (WithNormals() && vertexRotations_ != nullptr && index < vertexRotations_->Count())
        pointOrientation = vertexRotations_->rotations[index];
    if (ordered) index = index + 1 < count ? index + 1 : 0;
}

void ParticleSource::DrawOnFaces() {
    if (triangles_ == nullptr || triangles_->Count() == 0) return;
    const int32_t count = triangles_->Count();
    const bool ordered = InOrder();
    if (index < 0) index = 0;
    point = PointOnTriangles(triangles_, index, ordered ? PickOrder::Ordered : PickOrder::Random);
    const int32_t polygon = triangles_->triangles[index].polygon;
    if (WithNormals() && faceRotations_ != nullptr && polygon < faceRotations_->Count())
        pointOrientation = faceRotations_->rotations[polygon];
    if (ordered) index = index + 1 < count ? index + 1 : 0;
}

// An image of w x h pixels covers w and h thousandths of a unit in x and y, its first row at
// the top.
void ParticleSource::DrawPixel() {
    if (image_ == nullptr || image_->pixels.empty()) return;
    const int32_t width = image_->width;
    const int32_t height = image_->height;
    int32_t x = 0, y = 0;
    if (InOrder()) {
        if (index < 0) index = 0;
        y = (index / width) % height;
        x = index % width;
        index = static_cast<int64_t>(index) + 1 < static_cast<int64_t>(width) * height ? index + 1 : 0;
    } else {
        y = RandomIndex(height - 1);
        x = RandomIndex(width - 1);
    }
    pointColor = ParticleColor(image_->pixels[static_cast<size_t>(y) * width + x]);
    point = {x * image_->pixelSize, (height - y) * image_->pixelSize, 0.0};
}
