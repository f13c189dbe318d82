#pragma once

#include <cstdint>

#include "project/HeldGeometry.h"
#include "view3d/ImageQuadDrawable.h"
#include "view3d/ShapeDrawables.h"

class ParticleSource;

// How a particle source shows its shape, by its type: the sphere, the box, the object's
// points or lit flat faces, or the bitmap, each placed by the source's world matrix. The
// source is the owner's and outlives the drawables; Refresh takes the geometry the source's
// type shows from the current Simulation's cache.
class SourceShapeDrawables {
public:
    explicit SourceShapeDrawables(const ParticleSource& source);

    // Gives back what was held, then takes what the source's type and file show. Touches no
    // GL state: a texture is made again at the next draw.
    void Refresh();
    // The shape drawable of the source's type in the colour, or null (a bitmap without an
    // image). Call while the view's GL context is current: it may make the image's texture.
    Drawable* Shape(uint32_t colour, int32_t pointSize);
    // Frees the image's texture, when there is one, while the view's GL context is current.
    void ReleaseTexture() {
        image_.ReleaseTexture();
        textured_ = nullptr;
    }

private:
    void ShowImage();

    const ParticleSource& source_;
    SphereShapeDrawable sphere_;
    BoxShapeDrawable box_;
    MeshShapeDrawable mesh_;
    PointCloudDrawable points_;
    ImageQuadDrawable image_;
    HeldGeometry held_;
    const ImagePixels* textured_ = nullptr;  // the image the texture was made of; compared only
};
