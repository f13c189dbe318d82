#pragma once

#include <cstdint>

#include "document/ZDPropertyGroup.h"
#include "view3d/GridDrawable.h"

// The three groups of the project tree that hold the project's settings and are saved with it:
// the root "Project" (the main window's geometry), "3DView" (grid and colours of the 3D view)
// and "Simulation" (the time range, looping and oversampling). None has keys or commands.
//
// Their readers check what they read: a value outside its range is clamped into it, and a value
// that cannot be made sensible (not a number, an empty window) is refused, leaving the value
// held before. Each reader skips the rest of its line after the number.

// The root of every project. It has no fields of its own: it writes and reads the module-wide
// window geometry (WindowGeometry.h), which outlives the project.
class ProjectGroup : public ZDPropertyGroup {
public:
    const char* TypeName() const override { return "Project"; }
    // Name, Width, Height, ViewWidth, ViewHeight, Tile.
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
};

// The colours, transparency and point size the 3D view and the items draw with. Colours are
// packed red in the low byte; the fourth byte is a transparency (0 opaque).
class ViewOptions {
public:
    uint32_t ColorNormal = 0x00dcdcdc;      // (220, 220, 220, 0): items
    uint32_t ColorStatic = 0x00000000;      // (0, 0, 0, 0): what does not move
    uint32_t ColorDynamic = 0x0000ffff;     // (255, 255, 0, 0): selected items
    uint32_t ColorSpecial = 0xbeff0000;     // (0, 0, 255, 190): shapes
    uint32_t ColorBackGround = 0x008c9682;  // (130, 150, 140, 0)
    int16_t UseTransparency = 1;
    uint32_t AlternateAlpha = 190;  // the fourth byte of the selected item's shape, 0 to 255
    uint32_t PointLineSize = 2;     // pixels
    int16_t UpdateEachTimeStep = 1;
};

// "3DView": the view options and the grid. The grid spacing is also published module-wide
// (ViewGlobals), by the constructor and by every Update.
class ViewOptionsGroup : public ZDPropertyGroup {
public:
    // Named "3DView", every value at its default.
    ViewOptionsGroup();

    const char* TypeName() const override { return "3DView"; }
    // Publishes the grid spacing; the tree changed (the 3D view rebuilds what it draws).
    uint32_t Update(double time, int32_t rowId) override;
    // GridSpacing, GridSpaces, the five colours, then the flags and numbers.
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

    ViewOptions options;
    GridRecord grid;

    // Below the smallest spacing the icons, drag steps and view planes that it scales vanish.
    static constexpr double kMinGridSpacing = 0.001;  // metres
    static constexpr double kMaxGridSpacing = 1e6;
    // The grid draws 2 x spaces + 1 lines each way.
    static constexpr int32_t kMaxGridSpaces = 1000;
    static constexpr uint32_t kMaxAlternateAlpha = 255;
};

// The rows of the "Simulation" sheet, by the ids its group's Update receives.
namespace SimulationRow {
inline constexpr int32_t FramesPerSecond = 1, Start = 2, Stop = 3, Oversampling = 4;
}  // namespace SimulationRow

// "Simulation": the time range and the loop and record modes; it also saves the oversampling
// of the current Simulation. Start never exceeds Stop: moving one end past the other takes the
// other along.
class SimulationSettings : public ZDPropertyGroup {
public:
    // Named "Simulation": Start 0, Stop 5 seconds, Loop on, Record off.
    SimulationSettings();

    const char* TypeName() const override { return "Simulation"; }
    // Keeps Start <= Stop after an edit of either; the simulation settings changed.
    uint32_t Update(double time, int32_t rowId) override;
    // Start, Stop, Oversampling (while there is a current Simulation), Loop. Record is not
    // saved.
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

    // Refused (false, nothing changed) when not finite; a time past the other end moves it.
    [[nodiscard]] bool SetStart(double seconds);
    [[nodiscard]] bool SetStop(double seconds);
    double Start() const { return start_; }
    double Stop() const { return stop_; }
    // The edited values, for the sheet's rows; Update restores the order afterwards.
    double* StartField() { return &start_; }
    double* StopField() { return &stop_; }

    int16_t Record = 0;
    int16_t Loop = 1;

private:
    double start_ = 0.0;
    double stop_ = 5.0;
};
