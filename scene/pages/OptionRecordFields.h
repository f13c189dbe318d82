#pragma once

#include <cstdint>
#include <type_traits>

#include "scene/pages/PlaybackOptionSheet.h"

// Readers and writers of one field of a companion record for the option sheets' row tables:
// numbers as doubles (every field fits one exactly), flags as 0 or 1. A written number is
// already within the row's range.
template <class Record, auto Field>
double ReadRecordField(const Record& record) {
    return static_cast<double>(record.*Field);
}

template <class Record, auto Field>
void WriteRecordField(Record& record, double value) {
    using Stored = std::remove_reference_t<decltype(record.*Field)>;
    record.*Field = static_cast<Stored>(value);
}

template <class Record, uint32_t Bit>
double ReadRecordFlag(const Record& record) {
    return (record.flags & Bit) != 0 ? 1.0 : 0.0;
}

template <class Record, uint32_t Bit>
void WriteRecordFlag(Record& record, double value) {
    record.flags = value != 0.0 ? record.flags | Bit : record.flags & ~Bit;
}

// A row of a number field of the record: unsigned by default, with the range, units and steps
// of OptionRowSpec.
template <class Record, auto Field>
constexpr OptionRowSpec<Record> NumberRow(int32_t id, const char* label, OptionRowKind kind = OptionRowKind::Unsigned,
                                          double minimum = 0.0, double maximum = 4294967295.0,
                                          const char* units = nullptr, const char* shown = nullptr,
                                          double dragStep = 1.0, const char* button = nullptr) {
    return {id, label, kind, &ReadRecordField<Record, Field>, &WriteRecordField<Record, Field>, minimum, maximum,
            units, shown, dragStep, button};
}

// A row of one bit of the record's flag word.
template <class Record, uint32_t Bit>
constexpr OptionRowSpec<Record> FlagRow(int32_t id, const char* label) {
    return {id, label, OptionRowKind::Flag, &ReadRecordFlag<Record, Bit>, &WriteRecordFlag<Record, Bit>};
}
