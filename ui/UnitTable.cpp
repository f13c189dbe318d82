#include "ui/UnitTable.h"

#include <array>

namespace {

// The factors are the exact doubles the stored tables have always held; feet and miles are
// a hair below their decimal values.
std::array<UnitRow, 14> lengthUnits = {{
    {"m", 1},        {"dm", 0.1},   {"cm", 0.01},   {"mm", 0.001},   {"um", 1e-6},
    {"nm", 1e-9},    {"pm", 1e-12}, {"fm", 1e-15},  {"Dm", 10},      {"km", 1000},
    {"in", 0.0254},  {"ft", 0.30479999999999996},   {"yd", 0.9144},  {"mi", 1609.3439999999998},
}};

// "f" (frames) is one over the scene's frame rate; the module sets it at activation.
std::array<UnitRow, 15> timeUnits = {{
    {"s", 1},        {"ds", 0.1},    {"cs", 0.01},      {"ms", 0.001},      {"us", 1e-6},
    {"ns", 1e-9},    {"ps", 1e-12},  {"fs", 1e-15},     {"Ds", 10},         {"ks", 1000},
    {"min", 60},     {"hr", 3600},   {"day", 86400},    {"yr", 31536000},   {"f", 1.0 / 30.0},
}};

std::array<UnitRow, 3> angleUnits = {{
    {"rad", 1},
    {"grad", 1},
    {"deg", 3.14159265359 / 180},
}};

std::array<UnitRow, 10> massUnits = {{
    {"g", 1},    {"dg", 0.1},   {"cg", 0.01},  {"mg", 0.001},  {"ug", 1e-6},
    {"ng", 1e-9}, {"pg", 1e-12}, {"fg", 1e-15}, {"Dg", 10},     {"kg", 1000},
}};

std::array<UnitRow, 3> forceUnits = {{
    {"N", 1},
    {"dyne", 100000},
    {"ft-lb", 4.45},
}};

std::array<UnitRow, 2> percentUnits = {{
    {"%%", 1},
    {"%", 0.01},
}};

// The order in which ParseUnits looks a name up.
constexpr UnitKind kParseOrder[] = {UnitKind::Length, UnitKind::Time,  UnitKind::Angle,
                                    UnitKind::Force,  UnitKind::Mass,  UnitKind::Percent};
// The order in which UnitOverride looks a name up.
constexpr UnitKind kOverrideOrder[] = {UnitKind::Length, UnitKind::Time,  UnitKind::Angle,
                                       UnitKind::Mass,   UnitKind::Force, UnitKind::Percent};

UnitFactor LookUp(std::string_view name, UnitOperator op) {
    UnitFactor factor{op, UnitKind::Unknown, 0, std::string(name)};
    for (UnitKind kind : kParseOrder) {
        if (const UnitRow* row = FindUnit(UnitTable(kind), name)) {
            factor.kind = kind;
            factor.factor = row->factor;
            break;
        }
    }
    return factor;
}

// Pairs one factor of a field's unit with the first unpaired factor of the other unit that
// has the same operator and kind (and, when unknown, the same name); the other's index or -1.
int32_t FindPartner(const UnitFactor& own, std::span<const UnitFactor> other, const std::vector<bool>& paired) {
    for (size_t i = 0; i < other.size(); ++i) {
        const UnitFactor& candidate = other[i];
        if (paired[i] || candidate.op != own.op || candidate.kind != own.kind) continue;
        if (own.kind == UnitKind::Unknown && candidate.name != own.name) continue;
        return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

std::span<UnitRow> UnitTable(UnitKind kind) {
    switch (kind) {
    case UnitKind::Length: return lengthUnits;
    case UnitKind::Time: return timeUnits;
    case UnitKind::Angle: return angleUnits;
    case UnitKind::Mass: return massUnits;
    case UnitKind::Force: return forceUnits;
    case UnitKind::Percent: return percentUnits;
    case UnitKind::Unknown: break;
    }
    return {};
}

UnitRow* FindUnit(std::span<UnitRow> table, std::string_view name) {
    for (UnitRow& row : table)
        if (name == row.name) return &row;
    return nullptr;
}

double UnitOverride(std::string_view name, double factor) {
    for (UnitKind kind : kOverrideOrder) {
        if (UnitRow* row = FindUnit(UnitTable(kind), name)) {
            const double old = row->factor;
            row->factor = factor;
            return old;
        }
    }
    return 0;
}

std::vector<UnitFactor> ParseUnits(std::string_view text) {
    std::vector<UnitFactor> factors;
    if (text.empty()) return factors;
    UnitOperator op = UnitOperator::Multiply;
    size_t start = 0;
    for (;;) {
        const size_t cut = text.find_first_of("*/", start);
        factors.push_back(LookUp(text.substr(start, cut - start), op));
        if (cut == std::string_view::npos) return factors;
        op = text[cut] == '*' ? UnitOperator::Multiply : UnitOperator::Divide;
        start = cut + 1;
    }
}

// A multiplied unit shown in a smaller one grows by own / new; a divided one by new / own.
std::optional<double> UnitScale(std::span<const UnitFactor> own, std::span<const UnitFactor> other) {
    if (own.size() != other.size()) return std::nullopt;
    std::vector<bool> paired(other.size(), false);
    double scale = 1.0;
    for (const UnitFactor& factor : own) {
        const int32_t partner = FindPartner(factor, other, paired);
        if (partner < 0) return std::nullopt;
        paired[static_cast<size_t>(partner)] = true;
        const UnitFactor& match = other[static_cast<size_t>(partner)];
        if (factor.name == match.name) continue;
        scale *= factor.op == UnitOperator::Multiply ? factor.factor / match.factor : match.factor / factor.factor;
    }
    return scale;
}
