// 100,000 particles drawn in each draw type, through a whole frame of a 3D view on the host
// stand-in's offscreen OpenGL: the clear, the drawer's walk and the copy of the picture into
// the panel. The empty frame is the fixed cost the others carry.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/GeometryEntries.h"
#include "engine/ParticleBuffer.h"
#include "foundation/Random.h"
#include "host/Host.h"
#include "ui/Panel.h"
#include "ui/ToolkitServices.h"
#include "view3d/ParticleDrawer.h"
#include "view3d/PickView3D.h"

namespace {

// One count sizes the buffer, the triangle set and the reported items, so the three stay in step
// when it changes.
constexpr uint32_t kParticles = 100000;
constexpr int32_t kViewWidth = 640;
constexpr int32_t kViewHeight = 480;

// A value centred on zero: range is a double, so the division by the modulus keeps its fraction. A
// draw of half the modulus gives 0, and Spread(10) runs from -5 to about 5.
double Spread(double range) { return RandomNext() * range / kRandomModulus - range / 2; }

// A view of 640 x 480 looking at a cloud of moving, coloured particles in strands of ten; a
// tetrahedron for the sub-object particles and a triangle for each polygon particle.
struct Scene {
    Scene() {
        HostOptions options;
        options.clock = ClockKind::Virtual;
        options.messageStream = nullptr;
        options.logStream = nullptr;
        host = std::make_unique<Host>(options);
        // The lookup goes in before the panel is made and is cleared only once the panel is gone,
        // so the toolkit can reach the host's services for the panel's whole life.
        ToolkitServices::SetLookup(host->Lookup());
        panel = std::make_unique<Panel>();
        // Both ends of a rect are inclusive: the panel covers columns 0 to 679 and the view 20 to
        // 659, which leaves a border of 20 pixels on every side.
        panel->SetRect({0, kViewWidth + 39, 0, kViewHeight + 39});
        panel->Open();
        panel->HandleHostEvents(kPanelHandleNoWait);
        view = new PickView3D(panel.get(), kViewWidth, kViewHeight);
        view->SetRect({20, 20 + kViewWidth - 1, 20, 20 + kViewHeight - 1});
        view->SetAspect(1.0);
        camera.SetPose({0, 0, -12}, Quaternion{}, 1.0);
        view->SetCamera(&camera);
        FillParticles();
        MakeShapes();
        drawer.particles = &buffer;
        view->drawables.Append(&drawer);
    }
    // The view holds plain pointers to the drawer and the camera, members destroyed before the
    // panel would be. They are therefore detached first, while the view still exists, and nothing
    // may touch the view after the panel is reset.
    ~Scene() {
        view->RemoveAllDrawables();
        view->SetCamera(nullptr);
        panel.reset();
        ToolkitServices::SetLookup(nullptr);
    }

    void FillParticles() {
        buffer.Resize(kParticles);
        for (uint32_t i = 0; i < kParticles; ++i) {
            ParticleRecord& p = buffer.Records()[i];
            p.birthTime = 0.0f;
            p.position = {Spread(10), Spread(8), Spread(10)};
            p.velocity = {Spread(2), Spread(2), Spread(2)};
            p.previousPosition = p.position - p.velocity * 0.1;
            buffer.Details()[i].orientation = EulerToQuaternion({Spread(6), Spread(3), Spread(6)});
            // Runs of 64 particles share a colour, and the mask clears the top byte: particles 0
            // to 63 get 0x00305070, 64 to 127 get 0x00315273.
            p.finalColor = 0x00FFFFFFu & (0x10305070u + (i / 64) * 0x00010203u);
            // Each strand's first particle links to nothing and the others to the one before: 10
            // holds -1, 11 holds 10, 19 holds 18.
            p.chainLink = i % 10 == 0 ? -1 : static_cast<int32_t>(i - 1);
        }
    }
    // Normals run parallel to the polygons, one for each in the same order; 0.577 is about 1/√3,
    // for the slanted face. The polygon sets keep the addresses of this scene's own point sets, so
    // the scene must stay where it was built.
    void MakeShapes() {
        points.points = {{0, 0, 0}, {0.05, 0, 0}, {0, 0.05, 0}, {0, 0, 0.05}};
        tetrahedron.polygons = {{{0, 1, 2}}, {{0, 3, 1}}, {{0, 2, 3}}, {{1, 3, 2}}};
        tetrahedron.pointSet = &points;
        tetrahedronNormals.vectors = {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, {0.577, 0.577, 0.577}};
        for (int32_t i = 0; i < static_cast<int32_t>(kParticles); ++i) {
            const double x = (i % 300) * 0.1;
            manyPoints.points.insert(manyPoints.points.end(), {{x, 0, 0}, {x + 0.05, 0, 0}, {x, 0.05, 0}});
            // Triangle i owns three points of its own, so triangle 2 uses points 6, 7 and 8.
            triangles.polygons.push_back({{3 * i, 3 * i + 1, 3 * i + 2}});
            triangleNormals.vectors.push_back({0, 0, -1});
        }
        triangles.pointSet = &manyPoints;
    }
    void Frame() {
        view->Invalidate();
        view->RequestRedraw();
    }

    // Declared first and so destroyed last, after everything that may use its services.
    std::unique_ptr<Host> host;
    std::unique_ptr<Panel> panel;
    PickView3D* view = nullptr;
    ViewCamera camera;
    ParticleBuffer buffer;
    PointSet points{"tetrahedron"};
    PolygonSet tetrahedron{"tetrahedron"};
    VectorSet tetrahedronNormals{"tetrahedron"};
    PointSet manyPoints{"triangles"};
    PolygonSet triangles{"triangles"};
    VectorSet triangleNormals{"triangles"};
    ParticleDrawer drawer;
};

// Built on the first call and shared by every benchmark here, so that filling 100,000 particles is
// paid once and stays outside the timed loops.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The scene keeps the settings of the benchmark before, so each one that varies is set again here,
// ahead of the timed loop.
void Draw(benchmark::State& state, ParticleDrawType type, ParticleType particleType, uint32_t options) {
    Scene& scene = TheScene();
    scene.drawer.drawType = type;
    scene.buffer.effectObjectType = static_cast<int32_t>(particleType);
    if (particleType == ParticleType::Polygons) scene.drawer.shapes = {{&scene.triangles, &scene.triangleNormals}};
    else scene.drawer.shapes = {{&scene.tetrahedron, &scene.tetrahedronNormals}};
    // Puts 1 in the size field; the caller's options must leave that field's bits clear, since an
    // OR cannot lower them.
    scene.drawer.options = options | (1u << kSizeShift);
    for (auto _ : state) scene.Frame();
    // Only the empty frame reports no items. Tails and strands also use draw type None, but their
    // options are not 0, so they count all 100,000.
    state.SetItemsProcessed(state.iterations() * (type == ParticleDrawType::None && options == 0 ? 0 : kParticles));
}

const uint32_t kAligned = static_cast<uint32_t>(ParticleOrientation::AlignToPath) << kOrientationShift;

void BM_EmptyFrame(benchmark::State& state) { Draw(state, ParticleDrawType::None, ParticleType::Points, 0); }
void BM_Points(benchmark::State& state) { Draw(state, ParticleDrawType::Points, ParticleType::Points, 0); }
void BM_Ticks(benchmark::State& state) { Draw(state, ParticleDrawType::Ticks, ParticleType::Points, 0); }
void BM_Triangles(benchmark::State& state) {
    Draw(state, ParticleDrawType::Triangles, ParticleType::Points, kAligned);
}
void BM_Pyramids(benchmark::State& state) { Draw(state, ParticleDrawType::Pyramids, ParticleType::Points, kAligned); }
void BM_GeometryOfSegments(benchmark::State& state) {
    Draw(state, ParticleDrawType::ActualGeometry, ParticleType::Segments, 0);
}
void BM_GeometryOfPolygons(benchmark::State& state) {
    Draw(state, ParticleDrawType::ActualGeometry, ParticleType::Polygons, kAligned);
}
void BM_GeometryOfSubObjects(benchmark::State& state) {
    Draw(state, ParticleDrawType::ActualGeometry, ParticleType::SubObjects, kAligned);
}
// With no draw type set, the time above the empty frame belongs to the tails and strands alone.
void BM_TailsAndStrands(benchmark::State& state) {
    Draw(state, ParticleDrawType::None, ParticleType::Points, kShowTails | kShowStrands);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ticks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Triangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pyramids)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeometryOfSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeometryOfPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeometryOfSubObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TailsAndStrands)->Unit(benchmark::kMillisecond);

}  // namespace
