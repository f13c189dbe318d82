/*
 * Records small fixed shapes into OpenGL display lists at construction and replays them when
 * drawn. Each constructor opens a list through BeginCompile, issues its geometry and closes it
 * with EndCompile; after a false return it must issue nothing, since the calls would reach the
 * picture or another open list. The lists set no colour, so a shape takes the colour current when
 * it is drawn. State that depends on the view or the caller is set around the call by the Draw
 * overrides. The shared box and sphere live in two file-level pointers until DeleteSharedGlyphs.
 */
#include "view3d/GlyphList.h"

#include <GL/glu.h>

#include <memory>

#include "view3d/GLCheckError.h"
#include "view3d/GLStateScope.h"
#include "view3d/View3D.h"

namespace {

struct Point3 {
    GLdouble x, y, z;
};

template <size_t N>
void Strip(GLenum mode, const Point3 (&points)[N]) {
    glBegin(mode);
    for (const Point3& p : points) glVertex3d(p.x, p.y, p.z);
    glEnd();
}

// The enables and the lighting state (lighting, shading, materials) a list changes are
// pushed at its start and popped at its end, so they come back as they were when the
// list is called, whatever they were when it was compiled.
void PushListState() { glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT); }
void PopListState() { glPopAttrib(); }

// A GLU quadric for the length of one compile.
class Quadric {
public:
    Quadric() : quadric_(gluNewQuadric()) {}
    ~Quadric() {
        if (quadric_) gluDeleteQuadric(quadric_);
    }
    Quadric(const Quadric&) = delete;
    Quadric& operator=(const Quadric&) = delete;
    GLUquadric* Get() const { return quadric_; }

private:
    GLUquadric* quadric_;
};

// A head whose tip is 0.25 up +z from a base of radius 0.1. The base ring starts at 0.03, the
// rod's radius, and is turned inside out to face back along the rod. The orientation belongs to
// the quadric, so it must go back to outside or the next cone's side would get inward normals.
void Cone(GLUquadric* quadric) {
    gluCylinder(quadric, 0.1, 0.0, 0.25, 8, 1);
    gluQuadricOrientation(quadric, GLU_INSIDE);
    gluDisk(quadric, 0.03, 0.1, 8, 1);
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
}

// Both must be gone before their context is: their destructors delete display lists, and at
// program exit that context may no longer exist.
std::unique_ptr<BoxGlyph> sharedBox;
std::unique_ptr<SphereGlyph> sharedSphere;

}  // namespace

// Base -----------------------------------------------------------------------------------

GlyphList::~GlyphList() {
    if (first_ != 0) glDeleteLists(first_, count_);
}

void GlyphList::Draw(View3D&) { CallList(); }

void GlyphList::CallList() const {
    if (first_ != 0) glCallList(first_);
}

bool GlyphList::BeginCompile(int32_t count) {
    GLClearErrors();
    const GLuint first = glGenLists(count);
    if (first == 0) {
        GLCheckError();
        return false;
    }
    // Stored before the list is opened, so the destructor frees the names even when opening fails.
    first_ = first;
    count_ = count;
    glNewList(first_, GL_COMPILE);
    const bool failed = GLCheckError() != GL_NO_ERROR;
    // An error alone does not tell whose list is open. If another was already being compiled,
    // glNewList fails and the index is that list's, not first_.
    GLint open = 0;
    glGetIntegerv(GL_LIST_INDEX, &open);
    const bool opened = static_cast<GLuint>(open) == first_;
    if (!failed && opened) return true;
    // Our list must not stay open: everything drawn later would go into it instead of the
    // picture. A list someone else has open is theirs to close.
    if (opened) glEndList();
    return false;
}

// Camera ---------------------------------------------------------------------------------

CameraGlyph::CameraGlyph() {
    if (!BeginCompile(1)) return;
    constexpr double a = 0.05, b = 0.125, c = 0.15;
    // One strip of 15 segments covers the twelve edges of the box; three are traced twice to get
    // from one face to the next.
    constexpr Point3 body[] = {{-a, -b, -c}, {-a, b, -c}, {a, b, -c},  {a, -b, -c}, {a, b, -c},   {a, b, c},
                               {a, -b, c},   {a, -b, -c}, {-a, -b, -c}, {-a, -b, c}, {a, -b, c},  {a, b, c},
                               {-a, b, c},   {-a, b, -c}, {-a, b, c},  {-a, -b, c}};
    // Lens and reel are flat outlines in the plane x = 0. The lens starts at z 0.15, the body's
    // front (c), and the reel rests at y 0.125, its top (b), so these numbers must follow a change
    // of b or c.
    constexpr Point3 lens[] = {{0, 0.025, 0.15}, {0, 0.075, 0.3}, {0, -0.075, 0.3}, {0, -0.025, 0.15}, {0, 0.025, 0.15}};
    constexpr Point3 reel[] = {{0, 0.125, 0.175}, {0, 0.2, 0.25},    {0, 0.3, 0.25},    {0, 0.375, 0.175},
                               {0, 0.375, 0.075}, {0, 0.3, 0},       {0, 0.375, -0.075}, {0, 0.375, -0.175},
                               {0, 0.3, -0.25},   {0, 0.2, -0.25},   {0, 0.125, -0.175}, {0, 0.125, 0.175}};
    PushListState();
    glDisable(GL_LIGHTING);
    Strip(GL_LINE_STRIP, body);
    Strip(GL_LINE_STRIP, lens);
    Strip(GL_LINE_STRIP, reel);
    PopListState();
    EndCompile();
}

// Arrow ----------------------------------------------------------------------------------

ArrowGlyph::ArrowGlyph() {
    if (!BeginCompile(1)) return;
    constexpr double w = 0.075, base = 0.9;
    PushListState();
    glDisable(GL_LIGHTING);
    // With flat shading a fan's triangle takes the normal of its last vertex: the first one, from
    // (0, w) to (-w, 0), is lit with (-1, 0, 0).
    glShadeModel(GL_FLAT);
    glBegin(GL_LINES);
    glVertex3d(0, 0, 0);
    glVertex3d(0, 0, base);
    glEnd();
    // Switched on here, so the tip is lit even where the caller has lighting off; the pop undoes
    // it.
    glEnable(GL_LIGHTING);
    glBegin(GL_TRIANGLE_FAN);
    glNormal3d(0, 0, 1);
    glVertex3d(0, 0, 1);
    const Point3 rim[] = {{0, w, base}, {-w, 0, base}, {0, -w, base}, {w, 0, base}, {0, w, base}};
    for (const Point3& p : rim) {
        glNormal3d(p.x / w, p.y / w, 0);
        glVertex3d(p.x, p.y, p.z);
    }
    glEnd();
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glVertex3d(0, w, base);
    glVertex3d(w, 0, base);
    glVertex3d(0, -w, base);
    glVertex3d(-w, 0, base);
    glEnd();
    PopListState();
    EndCompile();
}

// Fan ------------------------------------------------------------------------------------

FanGlyph::FanGlyph() {
    if (!BeginCompile(1)) return;
    constexpr double z = 0.7;
    // This strip runs through the centre: upper lobe, hub square, lower lobe. The other two are
    // the side lobes, which meet the hub at x = 0.05 and x = -0.05.
    constexpr Point3 blade1[] = {{-0.05, 0.25, z}, {0.05, 0.25, z},   {-0.1, 0.2, z},    {0.1, 0.2, z},
                                 {-0.05, 0.05, z}, {0.05, 0.05, z},   {-0.05, -0.05, z}, {0.05, -0.05, z},
                                 {-0.1, -0.2, z},  {0.1, -0.2, z},    {-0.05, -0.25, z}, {0.05, -0.25, z}};
    constexpr Point3 blade2[] = {{0.25, 0.05, z}, {0.25, -0.05, z}, {0.2, 0.1, z},
                                 {0.2, -0.1, z},  {0.05, 0.05, z},  {0.05, -0.05, z}};
    constexpr Point3 blade3[] = {{-0.05, 0.05, z}, {-0.05, -0.05, z}, {-0.2, 0.1, z},
                                 {-0.2, -0.1, z},  {-0.25, 0.05, z},  {-0.25, -0.05, z}};
    PushListState();
    glShadeModel(GL_FLAT);
    // The blades' front faces look down -z; one normal serves all three.
    glNormal3d(0, 0, -1);
    Strip(GL_QUAD_STRIP, blade1);
    Strip(GL_QUAD_STRIP, blade2);
    Strip(GL_QUAD_STRIP, blade3);
    PopListState();
    EndCompile();
}

// Each blade is a single layer, so with culling on the fan could vanish from one side.
void FanGlyph::Draw(View3D&) {
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    CallList();
}

// Box ------------------------------------------------------------------------------------

namespace {

// Four sides as one strip, then the two ends.
void CompileBoxFaces() {
    PushListState();
    // Under flat shading a strip's quad is lit by its last vertex, so a normal set before a pair
    // of vertices lights the side which that pair completes. Smooth shading would blend the light
    // of neighbouring sides.
    glShadeModel(GL_FLAT);
    // The model-view matrix that sizes the box scales its normals too; normalizing keeps the
    // brightness independent of the size.
    glEnable(GL_NORMALIZE);
    glBegin(GL_QUAD_STRIP);
    glNormal3d(0, 1, 0);
    glVertex3d(-1, 1, 1);
    glVertex3d(-1, 1, -1);
    glVertex3d(1, 1, 1);
    glVertex3d(1, 1, -1);
    glNormal3d(1, 0, 0);
    glVertex3d(1, -1, 1);
    glVertex3d(1, -1, -1);
    glNormal3d(0, -1, 0);
    glVertex3d(-1, -1, 1);
    glVertex3d(-1, -1, -1);
    glNormal3d(-1, 0, 0);
    glVertex3d(-1, 1, 1);
    glVertex3d(-1, 1, -1);
    glEnd();
    constexpr Point3 ends[] = {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1},
                               {-1, 1, 1},  {1, 1, 1},    {1, -1, 1},  {-1, -1, 1}};
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    for (int i = 0; i < 4; ++i) glVertex3d(ends[i].x, ends[i].y, ends[i].z);
    glNormal3d(0, 0, 1);
    for (int i = 4; i < 8; ++i) glVertex3d(ends[i].x, ends[i].y, ends[i].z);
    glEnd();
    PopListState();
}

void CompileBoxEdges() {
    // Three uprights. The ring adds the bottom square, the fourth upright at x -1, z -1 and the
    // top square: 3 + 9 segments make the twelve edges.
    constexpr Point3 edges[] = {{-1, -1, 1}, {-1, 1, 1}, {1, -1, 1}, {1, 1, 1}, {1, -1, -1}, {1, 1, -1}};
    constexpr Point3 ring[] = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1},
                               {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},  {1, 1, -1},  {-1, 1, -1}};
    PushListState();
    glDisable(GL_LIGHTING);
    Strip(GL_LINES, edges);
    Strip(GL_LINE_STRIP, ring);
    PopListState();
}

}  // namespace

BoxGlyph::BoxGlyph() {
    if (!BeginCompile(2)) return;
    CompileBoxFaces();
    EndCompile();
    glNewList(First() + 1, GL_COMPILE);
    CompileBoxEdges();
    EndCompile();
}

// The faces are wound the other way round from the rest of the system's geometry, so the
// faces turned away from the eye are the ones culled as front faces.
void BoxGlyph::Draw(View3D&) {
    // Without lists, First() + 1 would be 1, a name another glyph may own.
    if (First() == 0) return;
    GLint cullMode = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    glCullFace(GL_FRONT);
    glCallList(First());
    glCullFace(GL_BACK);
    glCallList(First() + 1);
    glCullFace(static_cast<GLenum>(cullMode));
}

// Plane ----------------------------------------------------------------------------------

PlaneGlyph::PlaneGlyph() {
    if (!BeginCompile(1)) return;
    PushListState();
    glShadeModel(GL_FLAT);
    glEnable(GL_NORMALIZE);
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glVertex3d(-1, -1, 0);
    glVertex3d(1, -1, 0);
    glVertex3d(1, 1, 0);
    glVertex3d(-1, 1, 0);
    glNormal3d(0, 0, 1);
    glVertex3d(-1, -1, 0);
    glVertex3d(-1, 1, 0);
    glVertex3d(1, 1, 0);
    glVertex3d(1, -1, 0);
    glEnd();
    PopListState();
    EndCompile();
}

// Colour material lets the current colour drive the lit surface. In a transparent view the plane
// writes no depth, so it cannot hide what is drawn after it.
void PlaneGlyph::Draw(View3D& view) {
    EnableScope colourMaterial(GL_COLOR_MATERIAL, Capability::On);
    DepthMaskScope depth(view.IsTransparent() ? DepthWrites::Off : DepthWrites::On);
    CallList();
}

// Double arrow ---------------------------------------------------------------------------

DoubleArrowGlyph::DoubleArrowGlyph() {
    Quadric quadric;
    // The quadric is tested first: returning after BeginCompile had succeeded would leave the list
    // open.
    if (quadric.Get() == nullptr || !BeginCompile(2)) return;
    PushListState();
    glShadeModel(GL_SMOOTH);
    glPushMatrix();
    // The rod runs from -5 to 5. The first head is turned about y to point down -z; the second is
    // moved by 10, from -5 to 5, so the tips lie at -5.25 and 5.25.
    glTranslated(0, 0, -5);
    gluCylinder(quadric.Get(), 0.03, 0.03, 10.0, 8, 1);
    glPushMatrix();
    glRotated(180, 0, 1, 0);
    Cone(quadric.Get());
    glPopMatrix();
    glTranslated(0, 0, 10);
    Cone(quadric.Get());
    glPopMatrix();
    PopListState();
    EndCompile();
}

void DoubleArrowGlyph::Draw(View3D&) {
    EnableScope colourMaterial(GL_COLOR_MATERIAL, Capability::On);
    CallList();
}

// Ball -----------------------------------------------------------------------------------

BallGlyph::BallGlyph() {
    Quadric quadric;
    if (quadric.Get() == nullptr || !BeginCompile(2)) return;
    gluQuadricNormals(quadric.Get(), GLU_SMOOTH);
    PushListState();
    glShadeModel(GL_SMOOTH);
    gluSphere(quadric.Get(), 0.03, 8, 8);
    PopListState();
    EndCompile();
}

void BallGlyph::Draw(View3D&) {
    EnableScope colourMaterial(GL_COLOR_MATERIAL, Capability::On);
    CallList();
}

// Sphere ---------------------------------------------------------------------------------

SphereGlyph::SphereGlyph(int32_t slices, int32_t stacks) {
    Quadric quadric;
    if (quadric.Get() == nullptr || !BeginCompile(1)) return;
    gluQuadricNormals(quadric.Get(), GLU_SMOOTH);
    // Nothing recorded here changes an enable or the shading, so no state is pushed; shade model,
    // colour material and normal scaling are the caller's.
    gluSphere(quadric.Get(), 1.0, slices, stacks);
    EndCompile();
}


// Shared glyphs --------------------------------------------------------------------------

BoxGlyph& SharedBoxGlyph() {
    if (!sharedBox) sharedBox = std::make_unique<BoxGlyph>();
    return *sharedBox;
}

SphereGlyph& SharedSphereGlyph() {
    if (!sharedSphere) sharedSphere = std::make_unique<SphereGlyph>(20, 16);
    return *sharedSphere;
}

// References handed out earlier dangle after this, so ask for a shared glyph at each use instead
// of keeping one.
void DeleteSharedGlyphs() {
    sharedBox.reset();
    sharedSphere.reset();
}
