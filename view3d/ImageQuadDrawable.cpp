/*
 * Shows an image by resampling it into a power-of-two texture and stretching that over a quad of
 * the image's own size. SetImage does the sampling and the upload once; Draw only binds the
 * result, so later changes to the pixels need another SetImage. The image must outlive its use
 * here, because Draw still reads its size. Texture binding and environment mode are read first and
 * put back by hand.
 */
#include "view3d/ImageQuadDrawable.h"

#include <vector>

#include "engine/GeometryEntries.h"
#include "view3d/GLStateScope.h"
#include "view3d/Placement.h"

namespace {

// The texels of a tw x th texture, each the image pixel at its centre, rows from the top.
// The sampling is done in floating point: with integer steps every texel of an image
// smaller than its texture would take the first row or column.
std::vector<uint32_t> SampleTexels(const ImagePixels& image, int32_t tw, int32_t th) {
    std::vector<uint32_t> texels(static_cast<size_t>(tw) * static_cast<size_t>(th));
    const double rowStep = static_cast<double>(image.height) / th;
    const double columnStep = static_cast<double>(image.width) / tw;
    for (int32_t i = 0; i < th; ++i) {
        // An image 2 rows high in a texture of 4 has a step of 0.5: the centres 0.25, 0.75, 1.25,
        // 1.75 give rows 0, 0, 1, 1. The last centre stays below the height, so the index is in
        // range.
        const auto row = static_cast<size_t>(rowStep * (i + 0.5));
        for (int32_t j = 0; j < tw; ++j) {
            const auto column = static_cast<size_t>(columnStep * (j + 0.5));
            texels[static_cast<size_t>(i) * tw + j] = image.pixels[row * image.width + column];
        }
    }
    return texels;
}

}  // namespace

ImageQuadDrawable::~ImageQuadDrawable() { ReleaseTexture(); }

// Doubles once for each binary digit of the side: 100 gives 128, and 64 also gives 128. The loop
// stops at 256, so 1000 gives 256, and a side of 0 gives 1.
int32_t ImageQuadDrawable::TextureSide(int32_t side) {
    int32_t texture = 1;
    for (int32_t rest = side; rest > 0; rest /= 2) {
        texture *= 2;
        if (texture >= kMaxTextureSide - 1) break;
    }
    return texture;
}

void ImageQuadDrawable::SetImage(const ImagePixels* image) {
    ReleaseTexture();
    image_ = image;
    if (image == nullptr || image->width <= 0 || image->height <= 0) return;
    // SampleTexels reads up to width * height pixels without checking.
    if (image->pixels.size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height)) return;
    const int32_t tw = TextureSide(image->width);
    const int32_t th = TextureSide(image->height);
    const std::vector<uint32_t> texels = SampleTexels(*image, tw, th);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without them the
    // texture would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void ImageQuadDrawable::ReleaseTexture() {
    if (texture_ != 0 && glIsTexture(texture_)) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

void ImageQuadDrawable::Draw(View3D&) {
    if (image_ == nullptr || texture_ == 0) return;
    MatrixScope keep;
    if (matrix) MultiplyGLMatrix(*matrix);
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    EnableScope noCulling(GL_CULL_FACE, Capability::Off);
    EnableScope textured(GL_TEXTURE_2D, Capability::On);
    GLint mode = GL_MODULATE, bound = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Decal mode mixes each texel over the current colour by the texel's alpha, so transparent
    // texels come out white.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glColor4ub(255, 255, 255, 255);
    // The size comes from the image, not the texture: 100 x 50 pixels of size 0.5 cover 50 x 25
    // although the texture is 128 x 64.
    const double width = image_->width * static_cast<double>(image_->pixelSize);
    const double height = image_->height * static_cast<double>(image_->pixelSize);
    glBegin(GL_QUADS);
    // The image's top row was uploaded first and so lies at t = 0, which is why that edge goes to
    // y = height.
    glTexCoord2d(0, 0);
    glVertex3d(0, height, 0);
    glTexCoord2d(1, 0);
    glVertex3d(width, height, 0);
    glTexCoord2d(1, 1);
    glVertex3d(width, 0, 0);
    glTexCoord2d(0, 1);
    glVertex3d(0, 0, 0);
    glEnd();
    glFlush();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}
