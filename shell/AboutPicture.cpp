#include "shell/AboutPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr size_t kPixelCount = static_cast<size_t>(kAboutPictureWidth) * kAboutPictureHeight;

// Red, green and blue in 0..1 while the picture is composed.
struct Light {
    float red = 0, green = 0, blue = 0;
};

// A generator of its own, so that drawing the picture never moves the simulation's seed.
class PictureRandom {
public:
    float Between(float low, float high) {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    uint32_t state_ = 20260;
};

// A night sky that darkens towards the ground.
void FillSky(std::vector<Light>& image) {
    for (int32_t y = 0; y < kAboutPictureHeight; ++y) {
        const float f = 1.0f - static_cast<float>(y) / kAboutPictureHeight;
        for (int32_t x = 0; x < kAboutPictureWidth; ++x) image[y * kAboutPictureWidth + x] = {0.02f * f, 0.05f * f, 0.18f * f};
    }
}

// Adds a soft dot of light, brightest at (x, y) and gone three pixels away.
void AddGlow(std::vector<Light>& image, float x, float y, const Light& colour) {
    for (int32_t py = static_cast<int32_t>(y) - 3; py <= static_cast<int32_t>(y) + 3; ++py) {
        for (int32_t px = static_cast<int32_t>(x) - 3; px <= static_cast<int32_t>(x) + 3; ++px) {
            if (px < 0 || py < 0 || px >= kAboutPictureWidth || py >= kAboutPictureHeight) continue;
            const float d = std::hypot(px - x, py - y);
            const float weight = std::max(0.0f, 1.0f - d / 3.0f);
            Light& pixel = image[py * kAboutPictureWidth + px];
            pixel.red += colour.red * weight;
            pixel.green += colour.green * weight;
            pixel.blue += colour.blue * weight;
        }
    }
}

// Particles thrown up from the ground under gravity, each drawn at a few ages along its
// path: white when young, cooling to orange and fading as they fall.
void DrawFountain(std::vector<Light>& image) {
    PictureRandom random;
    const float originX = kAboutPictureWidth / 2.0f, originY = kAboutPictureHeight - 12.0f, gravity = 110.0f;
    for (int32_t particle = 0; particle < 700; ++particle) {
        const float angle = random.Between(-0.45f, 0.45f), speed = random.Between(120.0f, 175.0f);
        const float age = random.Between(0.0f, 2.2f);
        for (float t = std::max(0.0f, age - 0.12f); t <= age; t += 0.03f) {
            const float x = originX + speed * std::sin(angle) * t * 1.6f;
            const float y = originY - speed * std::cos(angle) * t + 0.5f * gravity * t * t;
            const float heat = std::max(0.0f, 1.0f - t / 2.2f), fade = 0.25f + 0.5f * heat;
            AddGlow(image, x, y, {fade, fade * (0.45f + 0.55f * heat), fade * heat * heat});
        }
    }
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> ComposePicture() {
    std::vector<Light> image(kPixelCount);
    FillSky(image);
    DrawFountain(image);
    std::vector<uint8_t> pixels;
    pixels.reserve(kPixelCount * 4);
    for (const Light& light : image) pixels.insert(pixels.end(), {255, ToByte(light.red), ToByte(light.green), ToByte(light.blue)});
    return pixels;
}

}  // namespace

const uint8_t* AboutPicture() {
    static const std::vector<uint8_t> kPixels = ComposePicture();
    return kPixels.data();
}
