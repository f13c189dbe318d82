#pragma once

#include "ui/ImageRecord.h"

// The pictures of the transport bar's buttons: black on transparent unless said otherwise.
// They live as long as the module.

const ImageRecord& PlayBackwardImage();   // 8 x 7, a left-pointing triangle
const ImageRecord& PauseImage();          // 6 x 7, two bars
const ImageRecord& PlayForwardImage();    // 8 x 7, a right-pointing triangle
const ImageRecord& LoopOffImage();        // 13 x 10, two straight opposed arrows
const ImageRecord& LoopOnImage();         // 13 x 10, the arrows joined into a loop
const ImageRecord& ToStartImage();        // 18 x 7, a bar and two left-pointing triangles
const ImageRecord& StepBackwardImage();   // 16 x 7, a left-pointing triangle and two bars
const ImageRecord& StepForwardImage();    // 16 x 7, two bars and a right-pointing triangle
const ImageRecord& ToEndImage();          // 18 x 7, two right-pointing triangles and a bar
const ImageRecord& SimulateImage();       // 18 x 12, a ball and its curved path
const ImageRecord& RecordOffImage();      // 8 x 7, a dark red disc
const ImageRecord& RecordOnImage();       // 8 x 7, a bright red disc
