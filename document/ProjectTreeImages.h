#pragma once

#include "ui/ImageRecord.h"
#include "ui/TreeField.h"

// The project tree's images; they live as long as the module.

// 16 x 16 shaded teal ball of 3-byte RGB pixels on black (left out through the colour key):
// lighter while the row is expanded.
const ImageRecord& ExpandBallImage(TreeState state);
// 11 x 9 black-outlined white camera: the row of the active item.
const ImageRecord& ActiveMarkImage();
// 10 x 8 green check mark and 8 x 7 red cross: an item switched on or off.
const ImageRecord& OnMarkImage();
const ImageRecord& OffMarkImage();
