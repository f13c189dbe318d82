#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "document/PropertySheet.h"
#include "foundation/String.h"

class EffectFile;
template <class T>
class OptionRow;
class PropertyRow;
class SceneEntry;

// What a row of an option sheet edits.
enum class OptionRowKind {
    EffectFile,  // the record's effect file, by name
    Statistics,  // read-only: the effect file's frames and particles
    Unsigned,    // an unsigned field (frames, counts, indexes)
    Real,        // a double field
    Flag,        // one bit of the record's flag word, or a byte that is 0 or 1
};

// One row of an option sheet, and the record field it stands for. Numbers are read and written
// as doubles: every unsigned field fits one exactly.
template <class Record>
struct OptionRowSpec {
    int32_t id;
    const char* label;
    OptionRowKind kind;
    double (*read)(const Record&) = nullptr;  // numbers and flags
    void (*write)(Record&, double) = nullptr;
    double minimum = 0.0;  // numbers: the range, clamped at both ends
    double maximum = 4294967295.0;
    const char* units = nullptr;  // the field's units, and the units shown
    const char* shown = nullptr;
    double dragStep = 1.0;          // per pixel of vertical knob drag
    const char* button = nullptr;   // "Enumerate", "Randomize": a button right of the number
};

// A sheet over the companion's live records of one kind: every companion entry of that kind
// under a selected item of the scene is affected. A row shows a value when every affected
// record agrees and is marked mixed otherwise; an edit is written into every record. Entries
// that came only from the scene file have no record and are passed over.
template <class Record>
class PlaybackOptionSheet : public PropertySheet {
public:
    using RowSpec = OptionRowSpec<Record>;

    // Laid out as the model (the pane's blank sheet); the rows in display order, from a table
    // that outlives the sheet.
    PlaybackOptionSheet(Control* parent, const PropertySheet& model, std::span<const RowSpec> rows);

    // The scene's entries (the scene editor's root); null: nothing is affected.
    void SetScene(SceneEntry* root) { scene_ = root; }

    void BuildRows() override;
    // Binds as the base does, then refreshes every row from the affected records.
    void BindItem(PropertyGroup* item) override;
    // Writes the edited row into every affected record, then refreshes it.
    void OnFieldChanged(const void* value) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;
    // A button of a row was clicked.
    int32_t Handle(const Message& message) override;

    // The live records of the entries under selected items, in tree order.
    std::vector<Record*> AffectedRecords() const;
    void RefreshRow(int32_t id);
    void RefreshAllRows();
    PropertyRow* Row(int32_t id) const;

    // "%lu frames; %lu particles" of the file, 0 and 0 without one.
    static String Statistics(const EffectFile* file);

protected:
    // A row's button: the sheet's dialogs.
    virtual void OnRowButton(int32_t /*id*/) {}

private:
    // The value a row edits; one per row, bound by the row's editor.
    struct RowValue {
        String text;
        uint32_t count = 0;
        double real = 0.0;
        uint8_t flag = 0;
    };

    void MakeRow(PropertyRow& root, const RowSpec& spec, RowValue& value);
    template <class T>
    OptionRow<T>& AddNumberRow(PropertyRow& root, const RowSpec& spec);
    void RefreshEffectRows(const std::vector<Record*>& records);
    void RefreshNumberRow(size_t index, const std::vector<Record*>& records);
    void ApplyEffectFile(const std::vector<Record*>& records);
    void ApplyNumber(size_t index, const std::vector<Record*>& records);
    void ShowMixed(size_t index, bool mixed);
    size_t IndexOf(int32_t id) const;
    void StoreNumber(size_t index, double number);
    double StoredNumber(size_t index) const;

    std::span<const RowSpec> specs_;
    std::vector<RowValue> values_;        // by spec index; never resized after construction
    std::vector<PropertyRow*> rows_;      // by spec index, once built; the row tree owns them
    SceneEntry* scene_ = nullptr;
};
