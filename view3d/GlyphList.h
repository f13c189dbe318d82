#pragma once

#include <GL/gl.h>

#include <cstdint>

class View3D;

// The small fixed shapes that drawables build item icons from, compiled into display lists
// when they are constructed (the OpenGL context must be current) and drawn by calling
// them. Coordinates are the glyph's own; the drawable sets the model-view matrix first.
// Every list puts back the enables and shading it changes when it is called.
class GlyphList {
public:
    GlyphList() = default;
    // Deletes the lists when there are any.
    virtual ~GlyphList();
    GlyphList(const GlyphList&) = delete;
    GlyphList& operator=(const GlyphList&) = delete;

    // Calls the first list.
    virtual void Draw(View3D& view);
    void CallList() const;

    // 0 when no lists were made (list names are never 0).
    GLuint First() const { return first_; }
    int32_t Count() const { return count_; }

protected:
    // Allocates count lists and opens the first for compiling. False when nothing is open:
    // no lists could be made, or opening failed; the glyph then stays empty. Errors
    // recorded before the call are dropped first, so only this call's count.
    bool BeginCompile(int32_t count);
    void EndCompile() const { glEndList(); }

private:
    GLuint first_ = 0;
    int32_t count_ = 0;
};

// A film camera of unlit line strips: body, lens and reel.
class CameraGlyph : public GlyphList {
public:
    CameraGlyph();
};

// An unlit shaft from the origin to z 0.9 with a lit four-sided tip reaching z 1.
class ArrowGlyph : public GlyphList {
public:
    ArrowGlyph();
};

// Three flat blades in the plane z = 0.7; drawn without culling.
class FanGlyph : public GlyphList {
public:
    FanGlyph();
    void Draw(View3D& view) override;
};

// The solid cube of side 2 about the origin (list 1) and its twelve unlit edges (list 2).
// It writes depth as the caller has it: a translucent box is drawn by the view's deferred
// pass, which turns depth writes off (View3D::DeferTranslucent).
class BoxGlyph : public GlyphList {
public:
    BoxGlyph();
    void Draw(View3D& view) override;
};

// A two-sided square from -1 to 1 in the XY plane.
class PlaneGlyph : public GlyphList {
public:
    PlaneGlyph();
    void Draw(View3D& view) override;
};

// A thin rod from z -5 to 5 with an outward cone head at each end.
class DoubleArrowGlyph : public GlyphList {
public:
    DoubleArrowGlyph();
    void Draw(View3D& view) override;
};

// A small smooth sphere of radius 0.03.
class BallGlyph : public GlyphList {
public:
    BallGlyph();
    void Draw(View3D& view) override;
};

// The unit sphere with smooth normals. Like the box it writes depth as the caller has it.
class SphereGlyph : public GlyphList {
public:
    SphereGlyph(int32_t slices, int32_t stacks);
};

// The box and the sphere (20 slices, 16 stacks) that shape drawables share, built at their
// first use in the context current then.
BoxGlyph& SharedBoxGlyph();
SphereGlyph& SharedSphereGlyph();
// Deletes both; the next use builds them again. The main window calls it when its panel
// closes, while the context of their lists is still there.
void DeleteSharedGlyphs();
