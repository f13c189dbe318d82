#pragma once

#include <string>

class PanelImage;

// Writes the image as an 8-bit RGB PNG file. False, with `error` naming the file and the
// fault, when it cannot be written; no partial file is left behind.
bool WritePng(const PanelImage& image, const std::string& path, std::string& error);
