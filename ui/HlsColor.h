#pragma once

// Conversions between RGB and the picker's HLS model (hue, lightness, saturation). Its hues
// are placed so that red lies at 120 degrees, green at 240 and blue at 0 or 360; every grey
// but white has the hue 120.

struct RgbColor {
    double red = 0;  // 0 .. 1
    double green = 0;
    double blue = 0;
};

struct HlsColor {
    double hue = 0;  // degrees, 0 .. 360
    double lightness = 0;  // 0 .. 1
    double saturation = 0;
};

// The hue is not wrapped: values outside 0 .. 360 fall into the nearer end's sixth.
RgbColor HlsToRgb(double hue, double lightness, double saturation);
HlsColor RgbToHls(double red, double green, double blue);
