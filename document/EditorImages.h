#pragma once

#include "ui/ImageRecord.h"

// The pictures of the envelope editors' handles and key buttons: black on transparent. They
// live as long as the module.

// 13 x 13: a four-headed arrow over a frame (fit), a four-headed arrow (pan), a magnifying
// glass (zoom).
const ImageRecord& FitImage();
const ImageRecord& PanImage();
const ImageRecord& ZoomImage();
// 4 x 7 triangles for the previous and next key.
const ImageRecord& PreviousKeyImage();
const ImageRecord& NextKeyImage();
