#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "foundation/Matrix.h"
#include "view3d/Drawable.h"

struct ImagePixels;

// An image as a textured quad in the XY plane of its matrix, one pixel of world size
// `pixelSize` per image pixel, with the image's top row at the top. The texture is at most
// 256 texels a side; larger images are sampled down.
class ImageQuadDrawable : public Drawable {
public:
    static constexpr int32_t kMaxTextureSide = 256;

    ImageQuadDrawable() = default;
    ImageQuadDrawable(const ImageQuadDrawable&) = delete;
    ImageQuadDrawable& operator=(const ImageQuadDrawable&) = delete;
    // Deletes the texture when it exists; the context that made it must still be current.
    ~ImageQuadDrawable() override;

    void Draw(View3D& view) override;
    // Replaces the texture by one of the image (not owned; null shows nothing). An image
    // without pixels, or whose pixels do not cover its size, gets no texture.
    void SetImage(const ImagePixels* image);
    void ReleaseTexture();

    // The smallest power of two above the side, at most 256.
    static int32_t TextureSide(int32_t side);

    const Matrix4* matrix = nullptr;
    GLuint Texture() const { return texture_; }

private:
    const ImagePixels* image_ = nullptr;
    GLuint texture_ = 0;
};
