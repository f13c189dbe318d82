#pragma once

#include <cstdint>

// What changed in a tree document: the bits of the flags that MsgDocumentChanged carries to
// the views, and of the masks that an item's Update returns. One notification can carry
// several.
struct ChangeFlag {
    static constexpr uint32_t Time = 1;                 // the current time
    static constexpr uint32_t Selection = 2;            // the selection, the active item or its camera
    static constexpr uint32_t Values = 8;               // values of the selected items
    static constexpr uint32_t Tree = 16;                // the tree below the document's changed node
    static constexpr uint32_t StatusText = 32;
    static constexpr uint32_t Progress = 64;            // the progress range or position
    static constexpr uint32_t SimulationSettings = 128;
    static constexpr uint32_t View3D = 256;             // the 3D view must be redrawn
    static constexpr uint32_t Clearing = 2048;          // the project is being cleared
    static constexpr uint32_t ScenePage = 8192;         // a scene-information page (hint: the pane that sent it)

    // What a view needs to fill itself right after it was attached.
    static constexpr uint32_t AllViews = Time | Selection | Tree | StatusText | Progress | SimulationSettings;
};
static_assert(ChangeFlag::AllViews == 243);
