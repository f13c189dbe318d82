/*
 * The property rows are built once, then pointed at whichever Mimic is being edited, or at
 * nothing. For label i, row 2i holds the switch and row 2i + 1 the value, the same layout as
 * Mimic::kChannels, so one index serves both arrays. BindItem builds before it binds, because the
 * row pointers are null until then.
 */
#include "project/MimicSheet.h"

#include "document/AffectedGroupsRow.h"
#include "document/ParameterRow.h"
#include "document/ValueRows.h"
#include "project/Mimic.h"
#include "project/PlacementBinders.h"

namespace {

// Each channel's label and its value's units, shown unit and drag step.
struct ChannelRows {
    const char* label;
    const char* units;
    // Null makes no SetDisplayUnit call, as for the three positions in metres.
    const char* displayUnit;
    double step;
};
constexpr ChannelRows kChannelRows[7] = {
    {"X", "m", nullptr, 0.01},
    {"Y", "m", nullptr, 0.01},
    {"Z", "m", nullptr, 0.01},
    {"Heading", "rad", "deg", PlacementBinders::kAngleStep},
    {"Pitch", "rad", "deg", PlacementBinders::kAngleStep},
    {"Bank", "rad", "deg", PlacementBinders::kAngleStep},
    {"Size", "%%", "%", 0.001},
};

}  // namespace

void MimicSheet::BuildRows() {
    // BindItem comes through here each time; an existing root means the row pointers are already
    // set and must not be replaced.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name = &AddRow<TextRow>(root, "Name");
    affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
    NumberRowTree(*name, {MimicRow::Name});
    NumberRowTree(*affected, {MimicRow::Affected});
    for (size_t i = 0; i < 7; ++i) {
        const String label(kChannelRows[i].label);
        channels[2 * i] = &AddRow<ParameterRow>(root, (label + " Enable").Text(), ValueDisplay::OnOff);
        channels[2 * i + 1] = &AddRow<ParameterRow>(root, (label + " Value").Text());
    }
    // The ids run from 3 for channels[0] to 16 for channels[13], which is MimicRow::LastChannel.
    for (size_t i = 0; i < channels.size(); ++i)
        NumberRowTree(*channels[i], {MimicRow::FirstChannel + static_cast<int32_t>(i)});
}

void MimicSheet::BindItem(PropertyGroup* item) {
    // The pane may unbind a sheet it never showed.
    BuildRows();
    PropertySheet::BindItem(item);
    ClearFields();
    // The cast gives null for an item of another type as well as for none; either way every row is
    // unbound.
    auto* mimic = dynamic_cast<Mimic*>(EditedItem());
    name->Bind(mimic ? &mimic->EditableName() : nullptr);
    affected->Bind(mimic ? &mimic->links : nullptr);
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i]->Bind(mimic ? &(mimic->*Mimic::kChannels[i].parameter) : nullptr);
    if (mimic != nullptr) {
        MapField(&mimic->EditableName(), *name);
        MapField(&mimic->links, *affected);
        for (size_t i = 0; i < channels.size(); ++i) MapField(&(mimic->*Mimic::kChannels[i].parameter), *channels[i]);
        // Switches have no units, so only the odd rows are set up: Heading, i = 3, configures
        // channels[7], held in radians and shown in degrees.
        for (size_t i = 0; i < 7; ++i) {
            ParameterField& editor = *channels[2 * i + 1]->ParameterEditor();
            editor.SetUnits(kChannelRows[i].units);
            if (kChannelRows[i].displayUnit != nullptr) editor.SetDisplayUnit(kChannelRows[i].displayUnit);
            editor.SetDragSteps(0.0, kChannelRows[i].step);
        }
    }
    PlaceTopRows();
}
