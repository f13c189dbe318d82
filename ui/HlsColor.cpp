#include "ui/HlsColor.h"

// The hue circle in sixths of 60 degrees, t = hue / 60: each channel holds m2 over two
// sixths, ramps down over one, holds m1 over two and ramps up over one, the three channels
// two sixths apart.
RgbColor HlsToRgb(double hue, double lightness, double saturation) {
    const double l = lightness;
    const double m2 = l <= 0.5 ? l * (1 + saturation) : l + saturation - l * saturation;
    const double m1 = 2 * l - m2;
    const double t = hue / 60;
    const double k = m2 - m1;
    if (hue < 60) return {m1 + k * t, m1, m2};
    if (hue < 120) return {m2, m1, m1 + k * (2 - t)};
    if (hue < 180) return {m2, m1 + k * (t - 2), m1};
    if (hue < 240) return {m1 + k * (4 - t), m2, m1};
    if (hue < 300) return {m1, m2, m1 + k * (t - 4)};
    return {m1, m1 + k * (6 - t), m2};
}

namespace {

double Saturation(double lightness, double max, double min) {
    const double d = max - min;
    if (lightness > 0 && lightness <= 0.5) return d / (max + min);
    if (max + min != 2) return d / (2 - max - min);
    return 1;
}

}  // namespace

// rc, gc and bc measure how far each channel lies below the largest: the one that is 0
// names the sixth pair the hue falls in.
HlsColor RgbToHls(double red, double green, double blue) {
    if (red == 1 && green == 1 && blue == 1) return {0, 1, 0};
    const double max = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
    const double min = red < green ? (red < blue ? red : blue) : (green < blue ? green : blue);
    const double lightness = (max + min) / 2;
    const double d = max - min;
    double rc = max - red;
    double gc = max - green;
    double bc = max - blue;
    if (d != 0) {
        rc /= d;
        gc /= d;
        bc /= d;
    }
    double hue = 0;
    if (rc == 0) hue = 60 * (2 + bc - gc);
    else if (gc == 0) hue = 60 * (4 + rc - bc);
    else if (bc == 0) hue = 60 * (6 + gc - rc);
    while (hue < 0) hue += 360;
    while (hue > 360) hue -= 360;
    return {hue, lightness, Saturation(lightness, max, min)};
}
