/*
 * Edits one particle group in a two-column sheet. BuildRows makes the rows once, and BindItem then
 * points each editor straight at a field of the group, or at nothing when no group is selected. A
 * changed field is reported by its address: OnFieldChanged tidies the base name or reloads shapes
 * before the base class handles the change, and ShowResults then displays what the group made of
 * it. RowOfField translates such an address into the row number that the group's Update
 * understands.
 */
#include "project/ParticleGroupSheet.h"

#include <strings.h>

#include <cstring>
#include <utility>

#include "document/FileField.h"
#include "document/NumberField.h"
#include "document/ShapeEditorRows.h"
#include "document/ValueField.h"
#include "document/ValueRows.h"
#include "project/ParticleGroupInstance.h"
#include "ui/ChoiceButton.h"

namespace {

// An entry of a choice button: the text shown and the value stored in the group for it.
struct Choice {
    const char* text;
    int32_t value;
};

// Listed in display order, so the values are out of sequence. They have to agree with the
// positions in the project file's word tables: "None" comes first here, yet stands for 5, the
// place of NONE.
constexpr Choice kShapes[] = {{"None", 5},      {"Points", 0},   {"Ticks", 1},
                              {"Triangles", 2}, {"Pyramids", 3}, {"Actual Geometry", 4}};
constexpr Choice kOrientations[] = {{"Forward", 0}, {"Actual", 1}, {"Align To Path", 2}};

template <size_t N>
void AddChoices(ChoiceRow& row, const Choice (&choices)[N]) {
    ChoiceButton& button = row.Choice()->Button();
    // The value travels with the entry as its item data, so the entry's position in the list does
    // not matter.
    for (const Choice& choice : choices) button.SetItemData(button.AddItem(choice.text), choice.value);
}

// Cuts a ".zdm" ending in any case: the text after the last '.'.
void CutEffectEnding(String& base) {
    // "smoke.ZDM" becomes "smoke" and "a.b.zdm" becomes "a.b", while "smoke.v2" stays whole.
    // EffectFilePath appends the ending itself, so a picked file name left uncut would lead to
    // "smoke.zdm.zdm".
    const char* dot = std::strrchr(base.Text(), '.');
    if (dot == nullptr || strcasecmp(dot + 1, "zdm") != 0) return;
    // The shortened text is built as a separate string first, because dot points into the text
    // that the assignment replaces.
    base = String(std::string(base.Text(), dot).c_str());
}

}  // namespace

ParticleGroupSheet::ParticleGroupSheet(Control* parent) : PropertySheet(parent) {
    name = "ParticleGroupInstance";
    AddTitledColumn("Property");
    AddTitledColumn("Value");
}

void ParticleGroupSheet::BuildRows() {
    // Rows are built once; a further call keeps the existing ones and their bindings.
    if (RootRow()) return;
    PropertyRow& root = MakeRootRow();
    name_ = &AddRow<TextRow>(root, "Name");
    base_ = &AddRow<FileRow>(root, "Effect File Base");
    base_->File()->SetPattern("*.zdm");
    stats_ = &AddRow<PropertyRow>(root, "Effect File Stats");
    count_ = &AddRow<UnsignedRow>(root, "Number of Particles");
    count_->SetDefaultValue(1000);
    // This one row edits two fields, the type and the list of source files, which is why both map
    // to Row::Type in RowOfField.
    type_ = &AddRow<ObjectSourceHost>(root, "Particle Type");
    shape_ = &AddRow<ChoiceRow>(root, "Particle Shape");
    tails_ = &AddRow<ToggleRow>(root, "Show Tails");
    strands_ = &AddRow<ToggleRow>(root, "Show Strands");
    index_ = &AddRow<ToggleRow>(root, "Show Particle Index");
    orientation_ = &AddRow<ChoiceRow>(root, "Orientation");
    lockOut_ = &AddRow<ToggleRow>(root, "Lock-out Changes");
    simulate_ = &AddRow<ToggleRow>(root, "Simulate");
    BuildChoices();
    // The identifiers the groups and their project files know, whatever the display order.
    namespace Row = ParticleGroupRow;
    const std::pair<PropertyRow*, int32_t> ids[] = {
        {name_, Row::Name},         {base_, Row::EffectFileBase}, {stats_, Row::Stats},
        {count_, Row::Count},       {type_, Row::Type},           {shape_, Row::Shape},
        {tails_, Row::ShowTails},   {strands_, Row::ShowStrands}, {index_, Row::ShowIndex},
        {orientation_, Row::Orientation}, {lockOut_, Row::LockOut}, {simulate_, Row::Simulate},
    };
    // Position and identifier differ for some rows: the particle index row is ninth on the sheet
    // but has identifier 12, and "Simulate" is twelfth but has 11.
    for (const auto& [row, id] : ids) row->SetRowId(id);
}

void ParticleGroupSheet::BuildChoices() {
    AddChoices(*shape_, kShapes);
    AddChoices(*orientation_, kOrientations);
}

// Null when nothing is edited or when the item is of another type; callers treat both alike.
ParticleGroupInstance* ParticleGroupSheet::Group() const { return dynamic_cast<ParticleGroupInstance*>(EditedItem()); }

void ParticleGroupSheet::BindItem(PropertyGroup* item) {
    // Has to run first, since Group() asks for the edited item that this call sets.
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    ParticleGroupInstance* group = Group();
    // Turns a pointer to a member into the address of that field in the group, or null without a
    // group, which unbinds the row so that no editor keeps pointing into the former item.
    const auto bind = [group](auto member) { return group != nullptr ? &(group->*member) : nullptr; };
    name_->Bind(group != nullptr ? &group->EditableName() : nullptr);
    base_->Bind(bind(&ParticleGroupInstance::name));
    count_->Bind(bind(&ParticleGroupInstance::requestedCount));
    // The editor accepts the whole non-negative 32-bit signed range; the real limit is
    // MaxParticleCount, which ApplyCount enforces, and ShowResults then shows the lowered number.
    count_->OptionEditor()->SetRange(0, 2147483647, NumberField::Clamp::Clamp, NumberField::Clamp::Clamp);
    count_->OptionEditor()->SetDragSteps(0, 1);
    type_->Bind(bind(&ParticleGroupInstance::effectObjectType), bind(&ParticleGroupInstance::sourceFiles));
    shape_->Bind(bind(&ParticleGroupInstance::headShape));
    tails_->BindShort(bind(&ParticleGroupInstance::showTails));
    strands_->BindShort(bind(&ParticleGroupInstance::showStrands));
    index_->BindShort(bind(&ParticleGroupInstance::showParticleIndeces));
    orientation_->Bind(bind(&ParticleGroupInstance::orientation));
    lockOut_->BindShort(bind(&ParticleGroupInstance::lockOut));
    simulate_->BindShort(bind(&ParticleGroupInstance::simulate));
    stats_->Editor()->SetLabel(group != nullptr ? group->stats.Text() : "");
    PlaceTopRows();
}

void ParticleGroupSheet::OnFieldChanged(const void* value) {
    ParticleGroupInstance* group = Group();
    // The ending is cut before the name is compared with the siblings, as their paths are built
    // from bare base names. Both steps precede the base class's handling, so it works with the
    // final name.
    if (group != nullptr && value == &group->name) {
        CutEffectEnding(group->name);
        group->MakeUniqueName();
    }
    if (group != nullptr && (value == &group->effectObjectType || value == &group->sourceFiles))
        group->ReloadSourceGeometry();
    // Runs after the corrections above and before ShowResults, which is to display the outcome.
    PropertySheet::OnFieldChanged(value);
    ShowResults();
}

// The group may have changed what was typed: a unique base name, the count and lock bit of
// a file.
void ParticleGroupSheet::ShowResults() {
    ParticleGroupInstance* group = Group();
    if (group == nullptr) return;
    stats_->Editor()->SetLabel(group->stats.Text());
    // One edit can alter several fields: a base name that leads to a locked file also changes the
    // count and the lock-out toggle, so all rows are refreshed, not just the edited one.
    for (PropertyRow* row : AllRows()) row->Refresh();
}

// Fields are told apart by address, not by content, so two fields with equal values are not
// confused. An item of another type, or an address not in the table, gives 0, for which Update
// requests no redraw.
int32_t ParticleGroupSheet::RowOfField(PropertyGroup* item, const void* value) {
    auto* group = dynamic_cast<ParticleGroupInstance*>(item);
    if (group == nullptr) return 0;
    namespace Row = ParticleGroupRow;
    const std::pair<const void*, int32_t> rows[] = {
        {&group->EditableName(), Row::Name},   {&group->name, Row::EffectFileBase},
        {&group->stats, Row::Stats},           {&group->requestedCount, Row::Count},
        {&group->effectObjectType, Row::Type}, {&group->sourceFiles, Row::Type},
        {&group->headShape, Row::Shape},       {&group->showTails, Row::ShowTails},
        {&group->showStrands, Row::ShowStrands}, {&group->showParticleIndeces, Row::ShowIndex},
        {&group->orientation, Row::Orientation}, {&group->lockOut, Row::LockOut},
        {&group->simulate, Row::Simulate},
    };
    for (const auto& [address, id] : rows)
        if (address == value) return id;
    return 0;
}
