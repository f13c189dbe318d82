/*
 * Writes and reads the settings of three groups as keyword lines, and limits values on their way
 * in. Writing chains its codes through FirstFailure. Reading asks the ZDPropertyGroup base first,
 * then the group's own keywords, and false passes an unknown keyword back to the caller. Not every
 * value lives in its group: the project's window sizes are in MainWindowGeometry(), and the
 * oversampling is in the current Simulation.
 */
#include "project/SettingsGroups.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "document/ChangeFlags.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "formats/CLocaleText.h"
#include "formats/ProjectFileStream.h"
#include "project/WindowGeometry.h"
#include "view3d/ViewGlobals.h"

namespace {

// Both arguments are evaluated before the call, so the later line is attempted even after a
// failure; only the reported code stays the first bad one. The codes ok, A, ok, B give A.
int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

template <class... Args>
int WriteFormatted(ProjectFileStream& stream, const char* key, const char* format, Args... values) {
    // Formatting in the C locale keeps the decimal sign a point whatever the user's locale. The
    // "%lf" of the callers keeps six decimals: 0.12345678 is written as 0.123457.
    return stream.WriteKeyValue(key, FormatInCLocale(format, values...).Text());
}

int WriteColorLine(ProjectFileStream& stream, const char* key, uint32_t colour) {
    const int code = stream.WriteKey(key);
    return FirstFailure(code, WriteColor(stream, colour));
}

// One number of the value's type from the rest of the line, whose remainder is then dropped.
// False, value untouched, when the line holds no such number.
template <class T>
bool ReadNumberLine(ProjectFileStream& stream, T& value) {
    // A local takes the number, so that a failed read cannot disturb the caller's value.
    T read{};
    int code = kStreamSyntaxError;
    // Chosen at compile time; a type other than double and int32_t takes the unsigned branch.
    if constexpr (std::is_same_v<T, double>) code = stream.ReadDouble(read);
    else if constexpr (std::is_same_v<T, int32_t>) code = stream.ReadInt(read);
    else code = stream.ReadUnsigned(read);
    // Skipped after a failure too, so that the next keyword is not sought in the leftover text.
    stream.SkipLine();
    if (code != kStreamOk) return false;
    value = read;
    return true;
}

// A 16-bit flag, read as an unsigned number as the files have always held it.
void ReadFlagLine(ProjectFileStream& stream, int16_t& flag) {
    uint32_t value = 0;
    // The cast keeps the low 16 bits: 1 stays 1, and 65537 also gives 1.
    if (ReadNumberLine(stream, value)) flag = static_cast<int16_t>(value);
}

}  // namespace

// ---- "Project" ----

int ProjectGroup::WriteProject(ProjectFileStream& stream) {
    const WindowGeometry& window = MainWindowGeometry();
    int code = stream.WriteKeyValue("Name", Name().Text());
    code = FirstFailure(code, WriteFormatted(stream, "Width", "%d", window.rectangle.Width()));
    code = FirstFailure(code, WriteFormatted(stream, "Height", "%d", window.rectangle.Height()));
    code = FirstFailure(code, WriteFormatted(stream, "ViewWidth", "%lf", window.viewRatio));
    code = FirstFailure(code, WriteFormatted(stream, "ViewHeight", "%lf", window.itemViewRatio));
    return FirstFailure(code, WriteFormatted(stream, "Tile", "%d", window.tile));
}

bool ProjectGroup::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ZDPropertyGroup::ReadProject(stream, keyword)) return true;
    WindowGeometry& window = MainWindowGeometry();
    int32_t extent = 0;
    double ratio = 0.0;
    if (keyword == "Name") {
        String name;
        if (stream.ReadLine(name) == kStreamOk) SetName(name);
    } else if (keyword == "Width") {
        if (ReadNumberLine(stream, extent)) (void)window.SetWidth(extent);
    } else if (keyword == "Height") {
        if (ReadNumberLine(stream, extent)) (void)window.SetHeight(extent);
    } else if (keyword == "ViewWidth") {
        if (ReadNumberLine(stream, ratio)) (void)WindowGeometry::SetRatio(window.viewRatio, ratio);
    } else if (keyword == "ViewHeight") {
        if (ReadNumberLine(stream, ratio)) (void)WindowGeometry::SetRatio(window.itemViewRatio, ratio);
    } else if (keyword == "Tile") {
        uint32_t tile = 0;
        if (ReadNumberLine(stream, tile)) window.tile = static_cast<int16_t>(tile);
    } else {
        return false;
    }
    // A known keyword counts as handled even when its value was unreadable or not adopted, because
    // its line has been consumed.
    return true;
}

// ---- "3DView" ----

namespace {

// A spacing that is not a positive number is refused; the others are kept to the range.
void AdoptGridSpacing(GridRecord& grid, double spacing) {
    // The finite test is needed beside the comparison: NaN <= 0.0 is false, and std::clamp would
    // hand the NaN on unchanged.
    if (!std::isfinite(spacing) || spacing <= 0.0) return;
    grid.spacing = std::clamp(spacing, ViewOptionsGroup::kMinGridSpacing, ViewOptionsGroup::kMaxGridSpacing);
}

// The colour keywords in the order they are written, with their fields.
struct ColourKeyword {
    const char* keyword;
    // A pointer to member lets one table serve any ViewOptions object.
    uint32_t ViewOptions::*field;
};
// WriteProject and ReadProject both loop over this table, so a colour added here is saved and
// loaded without further code.
constexpr ColourKeyword kColourKeywords[] = {
    {"ColorBackGround", &ViewOptions::ColorBackGround}, {"ColorNormal", &ViewOptions::ColorNormal},
    {"ColorStatic", &ViewOptions::ColorStatic},         {"ColorDynamic", &ViewOptions::ColorDynamic},
    {"ColorSpecial", &ViewOptions::ColorSpecial},
};

// The number keywords after the colours; false for any other keyword.
bool ReadViewOptionNumber(ProjectFileStream& stream, const String& keyword, ViewOptions& options) {
    if (keyword == "UpdateEachTimeStep") {
        ReadFlagLine(stream, options.UpdateEachTimeStep);
    } else if (keyword == "UseTransparency") {
        ReadFlagLine(stream, options.UseTransparency);
    } else if (keyword == "PointLineSize") {
        ReadNumberLine(stream, options.PointLineSize);
    } else if (keyword == "AlternateAlpha") {
        // The value is unsigned, so only its upper end needs a limit; a bad line leaves the old
        // value.
        if (ReadNumberLine(stream, options.AlternateAlpha))
            options.AlternateAlpha = std::min(options.AlternateAlpha, ViewOptionsGroup::kMaxAlternateAlpha);
    } else {
        return false;
    }
    return true;
}

}  // namespace

ViewOptionsGroup::ViewOptionsGroup() {
    SetName("3DView");
    // The spacing is handed on here and again in Update. Reading a file changes only grid.spacing,
    // so a spacing read there is handed on at the next Update.
    SetGridSpacing(grid.spacing);
}

uint32_t ViewOptionsGroup::Update(double /*time*/, int32_t /*rowId*/) {
    SetGridSpacing(grid.spacing);
    return ChangeFlag::Tree;
}

int ViewOptionsGroup::WriteProject(ProjectFileStream& stream) {
    int code = WriteFormatted(stream, "GridSpacing", "%lf", grid.spacing);
    code = FirstFailure(code, WriteFormatted(stream, "GridSpaces", "%d", grid.count));
    for (const ColourKeyword& colour : kColourKeywords)
        code = FirstFailure(code, WriteColorLine(stream, colour.keyword, options.*colour.field));
    code = FirstFailure(code, WriteFormatted(stream, "UpdateEachTimeStep", "%d", options.UpdateEachTimeStep));
    code = FirstFailure(code, WriteFormatted(stream, "UseTransparency", "%d", options.UseTransparency));
    code = FirstFailure(code, WriteFormatted(stream, "PointLineSize", "%u", options.PointLineSize));
    return FirstFailure(code, WriteFormatted(stream, "AlternateAlpha", "%u", options.AlternateAlpha));
}

bool ViewOptionsGroup::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ZDPropertyGroup::ReadProject(stream, keyword)) return true;
    for (const ColourKeyword& colour : kColourKeywords) {
        if (keyword != colour.keyword) continue;
        ReadColor(stream, options.*colour.field);
        return true;
    }
    if (keyword == "GridSpacing") {
        double spacing = 0.0;
        if (ReadNumberLine(stream, spacing)) AdoptGridSpacing(grid, spacing);
    } else if (keyword == "GridSpaces") {
        uint32_t spaces = 0;
        // The limit is applied while the number is still unsigned: 3000000000 cast to int32_t
        // first would become -1294967296 and slip under an upper limit.
        if (ReadNumberLine(stream, spaces))
            grid.count = static_cast<int32_t>(std::min<uint32_t>(spaces, kMaxGridSpaces));
    } else {
        // Last in the chain, so its false is the group's answer for an unknown keyword.
        return ReadViewOptionNumber(stream, keyword, options);
    }
    return true;
}

// ---- "Simulation" ----

SimulationSettings::SimulationSettings() { SetName("Simulation"); }

bool SimulationSettings::SetStart(double seconds) {
    if (!std::isfinite(seconds)) return false;
    start_ = seconds;
    // The bound just set wins and the other gives way, which keeps start_ <= stop_: with 0 to 10,
    // SetStart(12) gives 12 to 12.
    stop_ = std::max(stop_, start_);
    return true;
}

bool SimulationSettings::SetStop(double seconds) {
    if (!std::isfinite(seconds)) return false;
    stop_ = seconds;
    // The mirror case: with 5 to 10, SetStop(3) gives 3 to 3.
    start_ = std::min(start_, stop_);
    return true;
}

// Passing a bound to its own setter leaves it as it is and moves the other one if needed: when
// start_ has become 12 and stop_ is 10, the Start row makes stop_ 12. The row decides which bound
// wins.
uint32_t SimulationSettings::Update(double /*time*/, int32_t rowId) {
    if (rowId == SimulationRow::Start) (void)SetStart(start_);
    if (rowId == SimulationRow::Stop) (void)SetStop(stop_);
    return ChangeFlag::SimulationSettings;
}

int SimulationSettings::WriteProject(ProjectFileStream& stream) {
    int code = WriteFormatted(stream, "Start", "%lf", start_);
    code = FirstFailure(code, WriteFormatted(stream, "Stop", "%lf", stop_));
    // Without a Simulation there is no oversampling to save, and the line is left out.
    if (const Simulation* simulation = CurrentSimulation())
        code = FirstFailure(code, WriteFormatted(stream, "Oversampling", "%u", simulation->Oversampling()));
    return FirstFailure(code, WriteFormatted(stream, "Loop", "%d", Loop));
}

bool SimulationSettings::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ZDPropertyGroup::ReadProject(stream, keyword)) return true;
    double seconds = 0.0;
    if (keyword == "Start") {
        // The order of the two lines does not matter for a valid range: from 0 to 10, reading
        // Start 20 gives 20 to 20, and Stop 30 then gives 20 to 30; Stop first gives 0 to 30, then
        // 20 to 30.
        if (ReadNumberLine(stream, seconds)) (void)SetStart(seconds);
    } else if (keyword == "Stop") {
        if (ReadNumberLine(stream, seconds)) (void)SetStop(seconds);
    } else if (keyword == "Oversampling") {
        uint32_t steps = 0;
        Simulation* simulation = CurrentSimulation();
        // The read stands first in the condition so that the line is consumed even without a
        // Simulation; with the operands swapped, its number would be left for the next keyword
        // read.
        if (ReadNumberLine(stream, steps) && simulation != nullptr) simulation->SetOversampling(steps);
    } else if (keyword == "Loop") {
        ReadFlagLine(stream, Loop);
    } else {
        return false;
    }
    return true;
}
