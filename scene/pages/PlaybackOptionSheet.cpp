/*
 * Implements an option sheet driven by a table of row specs, for each kind of companion record.
 * The specs, the edited values and the built rows run in parallel by index, while callers name
 * rows by id. An edit lands in the bound value, OnFieldChanged writes it to every affected record,
 * and a refresh then reads the records back into the value and the mixed mark. The records are
 * gathered again for each of these steps, so the sheet holds no pointers to them between calls.
 */
#include "scene/pages/PlaybackOptionSheet.h"

#include <cmath>
#include <type_traits>

#include "document/LabelField.h"
#include "document/OptionRows.h"
#include "document/ValueRows.h"
#include "formats/EffectFile.h"
#include "platform/CompanionRecords.h"
#include "scene/SceneEntry.h"
#include "scene/pages/ButtonedOptionRow.h"
#include "scene/pages/PlaybackOptions.h"
#include "ui/LabelButton.h"
#include "ui/MessageBoxPanel.h"
#include "ui/MessageNode.h"

namespace {

// The rows whose values a new effect file resets, with the effect file's own two.
constexpr int32_t kEffectFileRow = 1;
constexpr int32_t kStatisticsRow = 2;
constexpr int32_t kEffectStartRow = 3;
constexpr int32_t kEffectEndRow = 4;
constexpr int32_t kSceneFirstRow = 6;
constexpr int32_t kSceneLastRow = 7;

// Range, units and steps of a number editor; a range with an infinite end clamps only at the
// other.
template <class T>
void SetUpNumberEditor(OptionField<T>& editor, double minimum, double maximum, const char* units, const char* shown,
                       double dragStep) {
    if (units != nullptr) editor.SetUnits(units);
    if (shown != nullptr) (void)editor.SetDisplayUnit(shown);
    // Size factor, 0 to infinity, clamps at 0 and refuses at the top; a spin angle, open at both
    // ends, refuses at both.
    const auto clampAt = [](double end) { return std::isinf(end) ? NumberField::Clamp::Refuse : NumberField::Clamp::Clamp; };
    editor.SetRange(minimum, maximum, clampAt(minimum), clampAt(maximum));
    editor.SetDragSteps(0.0, dragStep);
}

// The entry's live record when it is a companion entry of the record's kind, else null.
DisplacementRecord* LiveRecord(SceneEntry& entry, std::type_identity<DisplacementRecord>) {
    // The type_identity argument carries no data; it lets AffectedRecords choose the overload for
    // its Record at compile time. The result is also null for a companion entry whose record is
    // null.
    auto* companion = dynamic_cast<CompanionDisplacementEntry*>(&entry);
    return companion != nullptr ? companion->record : nullptr;
}

ItemMotionRecord* LiveRecord(SceneEntry& entry, std::type_identity<ItemMotionRecord>) {
    auto* companion = dynamic_cast<CompanionMotionEntry*>(&entry);
    return companion != nullptr ? companion->record : nullptr;
}

// Whether the record now plays the named file.
template <class Record>
bool PlaysNewFile(Record& record, const char* name) {
    // A change that leaves the record without a file does not count, so callers may use effectFile
    // without a null test after true.
    return SetRecordEffectFile(record, name) == EffectFileChange::Changed && record.effectFile != nullptr;
}

}  // namespace

template <class Record>
PlaybackOptionSheet<Record>::PlaybackOptionSheet(Control* parent, const PropertySheet& model,
                                                  std::span<const RowSpec> rows)
    : PropertySheet(parent, model), specs_(rows), values_(rows.size()), rows_(rows.size(), nullptr) {
    AddTitledColumn("Property");
    AddTitledColumn("Value");
}

template <class Record>
void PlaybackOptionSheet<Record>::BuildRows() {
    // Rows are built once; a second call would bind new editors to the same values.
    if (RootRow() != nullptr) return;
    PropertyRow& root = MakeRootRow();
    for (size_t i = 0; i < specs_.size(); ++i) MakeRow(root, specs_[i], values_[i]);
    // Each branch of MakeRow fills its slot in rows_, so no null test is needed here. A new row
    // kind must do the same.
    for (size_t i = 0; i < specs_.size(); ++i) rows_[i]->SetRowId(specs_[i].id);
}

template <class Record>
void PlaybackOptionSheet<Record>::MakeRow(PropertyRow& root, const RowSpec& spec, RowValue& value) {
    // The index comes from the address, so value must be an element of values_: passing values_[3]
    // gives 3. The editors keep pointers to these elements, and a reallocation of the vector would
    // leave them dangling.
    const size_t index = static_cast<size_t>(&value - values_.data());
    switch (spec.kind) {
        case OptionRowKind::EffectFile: {
            auto& row = AddRow<FileRow>(root, spec.label);
            row.Bind(&value.text);
            rows_[index] = &row;
            return;
        }
        case OptionRowKind::Statistics:
            rows_[index] = &AddRow<PropertyRow>(root, spec.label);
            return;
        case OptionRowKind::Flag: {
            auto& row = AddRow<ToggleRow>(root, spec.label);
            row.BindByte(&value.flag);
            rows_[index] = &row;
            return;
        }
        case OptionRowKind::Unsigned: {
            OptionRow<uint32_t>& row = AddNumberRow<uint32_t>(root, spec);
            row.Bind(&value.count);
            SetUpNumberEditor(*row.OptionEditor(), spec.minimum, spec.maximum, spec.units, spec.shown, spec.dragStep);
            rows_[index] = &row;
            return;
        }
        case OptionRowKind::Real: {
            OptionRow<double>& row = AddNumberRow<double>(root, spec);
            row.Bind(&value.real);
            SetUpNumberEditor(*row.OptionEditor(), spec.minimum, spec.maximum, spec.units, spec.shown, spec.dragStep);
            rows_[index] = &row;
            return;
        }
    }
}

// A spec with a button gets the row type whose editor holds one. RefreshNumberRow relies on this
// choice when it casts the editor by spec.button and kind.
template <class Record>
template <class T>
OptionRow<T>& PlaybackOptionSheet<Record>::AddNumberRow(PropertyRow& root, const RowSpec& spec) {
    if (spec.button == nullptr) return AddRow<OptionRow<T>>(root, spec.label);
    auto& row = AddRow<ButtonedOptionRow<T>>(root, spec.label);
    row.ButtonedEditor()->SetButtonLabel(spec.button);
    return row;
}

template <class Record>
void PlaybackOptionSheet<Record>::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    // Without an item the rows keep their last values.
    if (item == nullptr) return;
    PlaceTopRows();
    RefreshAllRows();
}

// Walks the whole tree and tests the direct parent of each entry, so a record under an unselected
// child of a selected item is left out. Without a scene the result is empty.
template <class Record>
std::vector<Record*> PlaybackOptionSheet<Record>::AffectedRecords() const {
    std::vector<Record*> records;
    for (SceneEntry* entry = scene_; entry != nullptr; entry = entry->NextInTree()) {
        const SceneEntry* item = entry->ParentEntry();
        if (item == nullptr || !item->Has(kEntrySelected)) continue;
        if (Record* record = LiveRecord(*entry, std::type_identity<Record>{})) records.push_back(record);
    }
    return records;
}

// Compares the address with all four members of each value, whatever the row's kind. 0 means no
// match, so no spec may use 0 as its id.
template <class Record>
int32_t PlaybackOptionSheet<Record>::RowOfField(PropertyGroup* /*item*/, const void* value) {
    for (size_t i = 0; i < values_.size(); ++i) {
        const RowValue& held = values_[i];
        if (value == &held.text || value == &held.count || value == &held.real || value == &held.flag) return specs_[i].id;
    }
    return 0;
}

template <class Record>
void PlaybackOptionSheet<Record>::OnFieldChanged(const void* value) {
    const int32_t id = RowOfField(nullptr, value);
    if (id == 0) return;
    const size_t index = IndexOf(id);
    const std::vector<Record*> records = AffectedRecords();
    if (specs_[index].kind == OptionRowKind::EffectFile) {
        ApplyEffectFile(records);
    } else {
        ApplyNumber(index, records);
    }
    // Reads the records back, so the row shows what they now hold; with no affected record it
    // falls back to an empty or zero value, marked mixed.
    RefreshRow(id);
}

template <class Record>
void PlaybackOptionSheet<Record>::ApplyNumber(size_t index, const std::vector<Record*>& records) {
    const RowSpec& spec = specs_[index];
    // The effect file and statistics rows have no writer.
    if (spec.write == nullptr) return;
    const double number = StoredNumber(index);
    for (Record* record : records) spec.write(*record, number);
}

// A record that opens the file starts the effect and the scene at the file's first frame and
// ends both at its last (0 for an empty file). A record whose file did not open keeps its
// frames; the user hears of it once.
template <class Record>
void PlaybackOptionSheet<Record>::ApplyEffectFile(const std::vector<Record*>& records) {
    // A copy is needed: the refresh of the file row below overwrites the bound text, and the
    // message still has to show the name that was entered.
    const String name = values_[IndexOf(kEffectFileRow)].text;
    bool refused = false;
    for (Record* record : records) {
        if (!PlaysNewFile(*record, name.Text())) {
            refused = refused || !name.IsEmpty();
            continue;
        }
        const EffectFile* file = record->effectFile;
        // Frames count from 0, so a file of 120 frames ends at 119.
        const double last = file->FrameCount() > 0 ? static_cast<double>(file->FrameCount() - 1) : 0.0;
        const struct {
            int32_t row;
            double frame;
        } frames[] = {{kEffectStartRow, 0.0}, {kEffectEndRow, last}, {kSceneFirstRow, 0.0}, {kSceneLastRow, last}};
        // The lookup is not checked, so every table must have rows 3, 4, 6 and 7, each with a
        // writer.
        for (const auto& f : frames) specs_[IndexOf(f.row)].write(*record, f.frame);
    }
    for (int32_t row : {kEffectFileRow, kEffectStartRow, kEffectEndRow, kSceneFirstRow, kSceneLastRow}) RefreshRow(row);
    if (refused) {
        String text;
        text.Format("The effect file %s could not be opened; the items keep the files they had.", name.Text());
        ShowMessageBox("Effect File Error", text.Text(), MessageBoxKind::Message);
    }
}

template <class Record>
void PlaybackOptionSheet<Record>::RefreshAllRows() {
    for (const RowSpec& spec : specs_) {
        // Refreshing the file row also refreshes the statistics, so that row is skipped to avoid
        // doing the work twice.
        if (spec.kind != OptionRowKind::Statistics) RefreshRow(spec.id);
    }
}

template <class Record>
void PlaybackOptionSheet<Record>::RefreshRow(int32_t id) {
    const size_t index = IndexOf(id);
    // Ignores an unknown id and a call made before the rows are built.
    if (index >= rows_.size() || rows_[index] == nullptr) return;
    const std::vector<Record*> records = AffectedRecords();
    const OptionRowKind kind = specs_[index].kind;
    if (kind == OptionRowKind::EffectFile || kind == OptionRowKind::Statistics) {
        RefreshEffectRows(records);
    } else {
        RefreshNumberRow(index, records);
    }
}

// The file's name, or "n/a", and its statistics, as the first record has them; a later record
// with another file (or none, or other counts) marks the row mixed. Without any record both
// rows are mixed and show nothing.
template <class Record>
void PlaybackOptionSheet<Record>::RefreshEffectRows(const std::vector<Record*>& records) {
    const size_t fileIndex = IndexOf(kEffectFileRow);
    const size_t statisticsIndex = IndexOf(kStatisticsRow);
    const EffectFile* first = records.empty() ? nullptr : records.front()->effectFile;
    const String statistics = Statistics(first);
    bool otherName = records.empty();
    bool otherCounts = records.empty();
    for (size_t i = 1; i < records.size(); ++i) {
        const EffectFile* file = records[i]->effectFile;
        otherName = otherName || file == nullptr || first == nullptr || !(file->FileName() == first->FileName());
        // Counts are compared as formatted text, so two different files with equal counts mark the
        // name mixed but not the statistics.
        otherCounts = otherCounts || !(Statistics(file) == statistics);
    }
    values_[fileIndex].text = records.empty() ? String() : first != nullptr ? first->FileName() : String("n/a");
    ShowMixed(fileIndex, otherName);
    ValueField* shown = rows_[statisticsIndex]->Editor();
    shown->SetLabel(records.empty() ? "? frames; ? particles" : statistics.Text());
    ShowMixed(statisticsIndex, otherCounts);
}

template <class Record>
void PlaybackOptionSheet<Record>::RefreshNumberRow(size_t index, const std::vector<Record*>& records) {
    const RowSpec& spec = specs_[index];
    const double first = records.empty() || spec.read == nullptr ? 0.0 : spec.read(*records.front());
    bool mixed = records.empty();
    // Stops at the first difference: 5, 5, 7 shows 5 and is mixed. Exact comparison is sound
    // because an unsigned field converts to double without loss.
    for (size_t i = 1; i < records.size() && !mixed; ++i) mixed = spec.read(*records[i]) != first;
    StoreNumber(index, first);
    ShowMixed(index, mixed);
    if (spec.button == nullptr) return;
    // Any kind but Unsigned is taken for a double editor, so only Unsigned and Real specs may have
    // a button.
    LabelButton* button = spec.kind == OptionRowKind::Unsigned
                              ? &static_cast<ButtonedOptionField<uint32_t>*>(rows_[index]->Editor())->Button()
                              : &static_cast<ButtonedOptionField<double>*>(rows_[index]->Editor())->Button();
    // Numbering and randomizing are offered only for two or more records.
    button->SetEnabled(records.size() > 1 ? 1 : 0);
}

// Callers store the new value before this, since the refresh here is the last step of an update.
template <class Record>
void PlaybackOptionSheet<Record>::ShowMixed(size_t index, bool mixed) {
    ValueField* editor = rows_[index]->Editor();
    editor->SetMixed(mixed);
    editor->Refresh();
}

template <class Record>
void PlaybackOptionSheet<Record>::StoreNumber(size_t index, double number) {
    RowValue& value = values_[index];
    switch (specs_[index].kind) {
        case OptionRowKind::Unsigned: value.count = ToOptionValue<uint32_t>(number); break;
        case OptionRowKind::Real: value.real = number; break;
        case OptionRowKind::Flag: value.flag = number != 0.0 ? 1 : 0; break;
        default: break;
    }
}

// The inverse of StoreNumber. Any nonzero flag byte reads as 1.0, so a record only receives 0 or
// 1.
template <class Record>
double PlaybackOptionSheet<Record>::StoredNumber(size_t index) const {
    const RowValue& value = values_[index];
    switch (specs_[index].kind) {
        case OptionRowKind::Unsigned: return static_cast<double>(value.count);
        case OptionRowKind::Real: return value.real;
        case OptionRowKind::Flag: return value.flag != 0 ? 1.0 : 0.0;
        default: return 0.0;
    }
}

// Ids are not positions: in the motion table id 8 is at index 5 and id 6 at index 6. An unknown id
// gives the size of the table, which callers must test for unless the id is known to be there.
template <class Record>
size_t PlaybackOptionSheet<Record>::IndexOf(int32_t id) const {
    for (size_t i = 0; i < specs_.size(); ++i) {
        if (specs_[i].id == id) return i;
    }
    return specs_.size();
}

template <class Record>
PropertyRow* PlaybackOptionSheet<Record>::Row(int32_t id) const {
    const size_t index = IndexOf(id);
    return index < rows_.size() ? rows_[index] : nullptr;
}

template <class Record>
int32_t PlaybackOptionSheet<Record>::Handle(const Message& message) {
    const int32_t count = PropertySheet::Handle(message);
    if (message.id != MsgNotify || static_cast<MessageId>(message.data) != MsgButtonClicked) return count;
    const MessageNode* sender = NotificationSender(message);
    for (size_t i = 0; i < rows_.size(); ++i) {
        // The sender is matched with the row's editor, not with the button inside it. A click from
        // elsewhere leaves the base's count unchanged.
        if (specs_[i].button != nullptr && rows_[i] != nullptr && rows_[i]->Editor() == sender) {
            OnRowButton(specs_[i].id);
            return count + 1;
        }
    }
    return count;
}

template <class Record>
String PlaybackOptionSheet<Record>::Statistics(const EffectFile* file) {
    String text;
    // The casts make both arguments match %lu whatever types the counts have.
    text.Format("%lu frames; %lu particles", file ? static_cast<unsigned long>(file->FrameCount()) : 0ul,
                file ? static_cast<unsigned long>(file->ParticleCount()) : 0ul);
    return text;
}

// The member definitions are visible only in this source file, so each record type must be
// instantiated here. A new type also needs its own LiveRecord overload.
template class PlaybackOptionSheet<DisplacementRecord>;
template class PlaybackOptionSheet<ItemMotionRecord>;
