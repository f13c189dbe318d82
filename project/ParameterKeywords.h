#pragma once

#include <span>

#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"

// A Parameter of an action under its project-file keyword: the tables through which items
// write and read their plain Parameters in the file's order.
template <class Action>
struct ParameterKeyword {
    const char* keyword;
    Parameter Action::*parameter;
};

// Each keyword with its Parameter of the action, in the table's order; the first failure.
template <class Action>
int WriteParameters(ProjectFileStream& stream, const Action& action, std::span<const ParameterKeyword<Action>> table) {
    int code = kStreamOk;
    for (const ParameterKeyword<Action>& entry : table) {
        if (code == kStreamOk) code = stream.WriteKey(entry.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, action.*entry.parameter);
    }
    return code;
}

// The action's Parameter of the keyword, or null.
template <class Action>
Parameter* FindParameter(Action& action, const String& keyword, std::span<const ParameterKeyword<Action>> table) {
    for (const ParameterKeyword<Action>& entry : table)
        if (keyword.Equals(entry.keyword)) return &(action.*entry.parameter);
    return nullptr;
}
