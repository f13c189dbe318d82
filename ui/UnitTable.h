#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Units of the numbers in the user interface. A unit text is an expression of unit names
// joined by "*" and "/" ("m/s", "km/hr"); each name is looked up in six tables whose rows
// give the factor from the unit to the table's base unit (metre, second, radian, gram,
// newton, fraction). The tables are module-wide and may be changed at run time
// (UnitOverride): the frame unit "f" follows the scene's frame rate.

// The tables, numbered as the parser reports them; Unknown for a name in no table.
enum class UnitKind : int32_t { Unknown = 0, Length = 1, Time = 2, Angle = 3, Mass = 4, Force = 5, Percent = 6 };

struct UnitRow {
    const char* name;  // compared exactly, case included
    double factor;     // to the table's base unit
};

// The rows of one table; empty for Unknown.
std::span<UnitRow> UnitTable(UnitKind kind);
// The row with exactly that name, or null.
UnitRow* FindUnit(std::span<UnitRow> table, std::string_view name);
// Gives the first row of that name (length, time, angle, mass, force, percent tables in
// that order) a new factor and returns the old one; 0 when no table has the name. Unit
// expressions parsed before keep the factors they were parsed with.
double UnitOverride(std::string_view name, double factor);

enum class UnitOperator : uint8_t { Divide = 0, Multiply = 1 };

// One name of a parsed unit expression.
struct UnitFactor {
    UnitOperator op = UnitOperator::Multiply;
    UnitKind kind = UnitKind::Unknown;
    double factor = 0;  // 0 for an unknown name
    std::string name;
    bool operator==(const UnitFactor&) const = default;
};

// Cuts the expression into names at every "*" and "/": the first name multiplies, each
// later one takes the operator in front of it. An empty text gives no factors.
std::vector<UnitFactor> ParseUnits(std::string_view text);

// Whether a value in `own` units can be shown in `other` units, and if so the scale by which
// it is multiplied for showing: the same number of names, each of `own` paired in order with
// an unpaired one of `other` that has the same operator and kind (an unknown name pairs
// only with the same name).
std::optional<double> UnitScale(std::span<const UnitFactor> own, std::span<const UnitFactor> other);
