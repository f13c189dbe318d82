#pragma once

#include <initializer_list>

class Parameter;
class String;
class VectorParameter;

// The value forms of a version-1 project's item lines. Each sets current values only (kinds
// and sources stay) and answers true: a value that does not parse sets nothing, or only the
// numbers before the fault.

// "(x y z)": the three values of the vector.
bool ImportVector(const String& value, VectorParameter& vector);
// Blank-separated numbers, one for each Parameter in order.
bool ImportValues(const String& value, std::initializer_list<Parameter*> parameters);
