/*
 * Builds the rows of three property sheets and points them at the values they edit. BuildRows
 * creates the rows once; BindItem then gives each row the address of a value in the edited group,
 * in the module-wide window geometry or in SimulationSheet's own copies, or null to unbind it.
 * RowOfField goes the other way, from the address of a value to its row number, so its numbers
 * have to follow the order of the AddRow calls. Frame rate and oversampling pass through the
 * copies: OnFieldChanged hands them to the current Simulation and reads them back.
 */
#include "project/SettingsSheets.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/ItemSheets.h"
#include "project/WindowGeometry.h"
#include "ui/ChoiceButton.h"

namespace {

// The largest finite value: a range from -kHighest to kHighest is open in practice, yet clamping
// to it yields a finite number.
constexpr double kHighest = std::numeric_limits<double>::max();
// 2147483647 is exact in a double, so a field clamped to it still fits an int32_t.
constexpr double kLargestInt = std::numeric_limits<int32_t>::max();

// Units, a range clamped at both ends, a vertical drag step and the value of "Reset".
template <class T>
void SetUpOption(OptionRow<T>& row, const char* units, double minimum, double maximum, double verticalStep,
                 T resetValue) {
    NumberField& editor = *row.OptionEditor();
    if (units != nullptr) editor.SetUnits(units);
    editor.SetRange(minimum, maximum, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
    editor.SetDragSteps(0.0, verticalStep);
    row.SetDefaultValue(resetValue);
}

// A fraction shown in percent.
void SetUpRatio(RealRow& row, double resetValue) {
    // Range, step and reset value are in the stored fraction, not in percent: a drag step of 0.001
    // is a tenth of a percent.
    SetUpOption(row, "%%", 0.0, 1.0, 0.001, resetValue);
    row.OptionEditor()->SetDisplayUnit("%");
}

// Each item's data is its place in the list, and the bound integer takes its meaning from that:
// "Horizontal" is 0 and "Vertical" is 1. Reordering the texts would change what the stored values
// mean.
void AddChoices(ChoiceRow& row, std::initializer_list<const char*> texts) {
    ChoiceButton& button = row.Choice()->Button();
    int32_t value = 0;
    for (const char* text : texts) button.SetItemData(button.AddItem(text), value++);
}

}  // namespace

// ---- "Project" ----

ProjectOptionsSheet::ProjectOptionsSheet(Control* parent) : PropertySheet(parent) { TitleItemSheet(*this, "Project"); }

void ProjectOptionsSheet::BuildRows() {
    // The row pointers are set once; building again would add a second set of rows.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    width = &AddRow<IntegerRow>(root, "Dialog Width");
    SetUpOption(*width, nullptr, 0.0, kLargestInt, 1.0, 800);
    height = &AddRow<IntegerRow>(root, "Dialog Height");
    SetUpOption(*height, nullptr, 0.0, kLargestInt, 1.0, 600);
    viewRatio = &AddRow<RealRow>(root, "3D View Width(%)");
    SetUpRatio(*viewRatio, WindowGeometry{}.viewRatio);
    itemViewRatio = &AddRow<RealRow>(root, "Item View Size(%)");
    SetUpRatio(*itemViewRatio, WindowGeometry{}.itemViewRatio);
    tile = &AddRow<ChoiceRow>(root, "View Tile");
    AddChoices(*tile, {"Horizontal", "Vertical"});
}

void ProjectOptionsSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    PropertyGroup* edited = EditedItem();
    // The geometry does not belong to the item. The edited item only decides whether the rows are
    // bound at all; whichever project root is edited, the same values are shown.
    WindowGeometry* window = edited ? &MainWindowGeometry() : nullptr;
    name->Bind(edited ? edited->NameForEditing() : nullptr);
    width->Bind(window ? &window->rectangle.right : nullptr);
    height->Bind(window ? &window->rectangle.bottom : nullptr);
    viewRatio->Bind(window ? &window->viewRatio : nullptr);
    itemViewRatio->Bind(window ? &window->itemViewRatio : nullptr);
    tile->Bind(window ? &window->tile : nullptr);
    PlaceTopRows();
}

// Takes a non-null item, whose name field is one of the addresses compared. The numbers are the
// AddRow order in BuildRows, from the name at 1 to the tile at 6.
int32_t ProjectOptionsSheet::RowOfField(PropertyGroup* item, const void* value) {
    WindowGeometry& window = MainWindowGeometry();
    return RowOfAddress(value, {{item->NameForEditing(), 1},
                                {&window.rectangle.right, 2},
                                {&window.rectangle.bottom, 3},
                                {&window.viewRatio, 4},
                                {&window.itemViewRatio, 5},
                                {&window.tile, 6}});
}

// ---- "3DView" ----

ViewOptionsSheet::ViewOptionsSheet(Control* parent) : PropertySheet(parent) { TitleItemSheet(*this, "3DView"); }

void ViewOptionsSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    const GridRecord defaults;
    gridSpacing = &AddRow<RealRow>(root, "Grid Spacing");
    SetUpOption(*gridSpacing, "m", ViewOptionsGroup::kMinGridSpacing, ViewOptionsGroup::kMaxGridSpacing, 0.1,
                defaults.spacing);
    gridSpaces = &AddRow<IntegerRow>(root, "Grid Spaces");
    SetUpOption(*gridSpaces, nullptr, 0.0, ViewOptionsGroup::kMaxGridSpaces, 1.0, defaults.count);
    background = &AddRow<ColorRow>(root, "Background Color");
    normal = &AddRow<ColorRow>(root, "Normal Color");
    staticColour = &AddRow<ColorRow>(root, "Static Color");
    dynamic = &AddRow<ColorRow>(root, "Dynamic Color");
    shape = &AddRow<ColorRow>(root, "Shape Color");
    transparency = &AddRow<ToggleRow>(root, "Use Transparency");
    eachTimeStep = &AddRow<ToggleRow>(root, "Update Each Time Step");
    alternateAlpha = &AddRow<UnsignedRow>(root, "Active Item Transparency");
    SetUpOption(*alternateAlpha, nullptr, 0.0, ViewOptionsGroup::kMaxAlternateAlpha, 1.0, ViewOptions{}.AlternateAlpha);
    pointLineSize = &AddRow<UnsignedRow>(root, "Point/Line Size");
    // The range of 1 to 1 stands only until BindItem calls LimitPointSize, which asks OpenGL for
    // the limits. The reset value, 2, lies outside it until then.
    SetUpOption(*pointLineSize, "pixels", 1.0, 1.0, 1.0, ViewOptions{}.PointLineSize);
}

void ViewOptionsSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    auto* edited = dynamic_cast<ViewOptionsGroup*>(EditedItem());
    ViewOptions* options = edited ? &edited->options : nullptr;
    gridSpacing->Bind(edited ? &edited->grid.spacing : nullptr);
    gridSpaces->Bind(edited ? &edited->grid.count : nullptr);
    BindColours(options);
    transparency->BindShort(options ? &options->UseTransparency : nullptr);
    eachTimeStep->BindShort(options ? &options->UpdateEachTimeStep : nullptr);
    alternateAlpha->Bind(options ? &options->AlternateAlpha : nullptr);
    // Asked again at each binding, and before the Bind, so that the row has its range when it
    // receives the value.
    LimitPointSize();
    pointLineSize->Bind(options ? &options->PointLineSize : nullptr);
    PlaceTopRows();
}

void ViewOptionsSheet::BindColours(ViewOptions* options) {
    background->Bind(options ? &options->ColorBackGround : nullptr);
    normal->Bind(options ? &options->ColorNormal : nullptr);
    staticColour->Bind(options ? &options->ColorStatic : nullptr);
    dynamic->Bind(options ? &options->ColorDynamic : nullptr);
    shape->Bind(options ? &options->ColorSpecial : nullptr);
}

// The whole pixels that OpenGL can draw points at, from 1; 1 alone while it reports nothing
// (no context).
void ViewOptionsSheet::LimitPointSize() {
    GLfloat limits[2] = {1.0f, 1.0f};
    glGetFloatv(GL_POINT_SIZE_RANGE, limits);
    // Limits of 0.5 and 64 give the range 1 to 64. Should the largest be below 1 as well, the
    // second max raises it to the smallest, so the range is not inverted.
    const double smallest = std::max(1.0, static_cast<double>(limits[0]));
    const double largest = std::max(smallest, static_cast<double>(limits[1]));
    pointLineSize->OptionEditor()->SetRange(smallest, largest, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
}

// The cast is unchecked: the item has to be a ViewOptionsGroup. The numbers 1 to 11 repeat the
// order of BuildRows, so a row inserted there shifts those after it here.
int32_t ViewOptionsSheet::RowOfField(PropertyGroup* item, const void* value) {
    auto& group = static_cast<ViewOptionsGroup&>(*item);
    ViewOptions& options = group.options;
    return RowOfAddress(value, {{&group.grid.spacing, 1},
                                {&group.grid.count, 2},
                                {&options.ColorBackGround, 3},
                                {&options.ColorNormal, 4},
                                {&options.ColorStatic, 5},
                                {&options.ColorDynamic, 6},
                                {&options.ColorSpecial, 7},
                                {&options.UseTransparency, 8},
                                {&options.UpdateEachTimeStep, 9},
                                {&options.AlternateAlpha, 10},
                                {&options.PointLineSize, 11}});
}

// ---- "Simulation" ----

SimulationSheet::SimulationSheet(Control* parent) : PropertySheet(parent) { TitleItemSheet(*this, "Simulation"); }

void SimulationSheet::BuildRows() {
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    framesPerSecond = &AddRow<RealRow>(root, "Frames/Second");
    SetUpOption(*framesPerSecond, "f/s", 0.0, kHighest, 1.0, 30.0);
    start = &AddRow<RealRow>(root, "Start Time");
    // The drag step of 0 is a start value; TakeSimulationValues sets it to the length of a frame.
    SetUpOption(*start, "s", -kHighest, kHighest, 0.0, 0.0);
    stop = &AddRow<RealRow>(root, "Stop Time");
    SetUpOption(*stop, "s", -kHighest, kHighest, 0.0, 5.0);
    // Each end can move the other: both show what the range holds after every edit.
    start->SetChangingValue(true);
    stop->SetChangingValue(true);
    oversampling = &AddRow<UnsignedRow>(root, "Oversampling");
    SetUpOption(*oversampling, "samples/timestep", kMinOversampling, kMaxOversampling, 1.0, kMinOversampling);
}

void SimulationSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    auto* edited = dynamic_cast<SimulationSettings*>(EditedItem());
    start->Bind(edited ? edited->StartField() : nullptr);
    stop->Bind(edited ? edited->StopField() : nullptr);
    TakeSimulationValues();
    PlaceTopRows();
}

void SimulationSheet::TakeSimulationValues() {
    // Without an edited item the current Simulation is ignored too, so that both rows unbind. The
    // copies then keep their last values, 30 and 1 at first.
    const Simulation* simulation = EditedItem() ? CurrentSimulation() : nullptr;
    if (simulation != nullptr) {
        framesPerSecond_ = simulation->FramesPerSecond();
        oversampling_ = simulation->Oversampling();
    }
    framesPerSecond->Bind(simulation ? &framesPerSecond_ : nullptr);
    oversampling->Bind(simulation ? &oversampling_ : nullptr);
    // A pixel of drag moves the range by one frame.
    const double frame = 1.0 / framesPerSecond_;
    // At 30 frames per second a step is 1/30, about 0.033 seconds. It is derived from the copy, so
    // it has to be set again after each frame rate edit.
    start->OptionEditor()->SetDragSteps(0.0, frame);
    stop->OptionEditor()->SetDragSteps(0.0, frame);
}

void SimulationSheet::OnFieldChanged(const void* value) {
    Simulation* simulation = CurrentSimulation();
    // The address tells which copy was edited, so only that value is handed over. Start and Stop
    // match neither copy and go straight to the base class.
    if (simulation != nullptr && value == &framesPerSecond_) simulation->SetFramesPerSecond(framesPerSecond_);
    if (simulation != nullptr && value == &oversampling_) simulation->SetOversampling(oversampling_);
    // Reads the values back, since the Simulation may keep something other than what it was
    // handed, and renews the drag steps. This precedes the base call so that the base class finds
    // the settled values.
    if (value == &framesPerSecond_ || value == &oversampling_) TakeSimulationValues();
    PropertySheet::OnFieldChanged(value);
}

int32_t SimulationSheet::RowOfField(PropertyGroup* item, const void* value) {
    auto& settings = static_cast<SimulationSettings&>(*item);
    return RowOfAddress(value, {{&framesPerSecond_, SimulationRow::FramesPerSecond},
                                {settings.StartField(), SimulationRow::Start},
                                {settings.StopField(), SimulationRow::Stop},
                                {&oversampling_, SimulationRow::Oversampling}});
}
