/*
 * Parses numbers with sscanf and stores what it finds in the caller's vector or Parameters.
 */
#include "project/Version1Values.h"

#include <cstdio>

#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "foundation/String.h"

bool ImportVector(const String& value, VectorParameter& vector) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    if (std::sscanf(value.Text(), " (%lf %lf %lf)", &x, &y, &z) == 3) vector.SetValues(x, y, z);
    return true;
}

bool ImportValues(const String& value, std::initializer_list<Parameter*> parameters) {
    const char* text = value.Text();
    for (Parameter* parameter : parameters) {
        double number = 0.0;
        int used = 0;
        // %n reports the characters consumed and is not counted in the result. For "1.5 2" the
        // first pass uses 3, the second 2.
        if (std::sscanf(text, " %lf%n", &number, &used) != 1) break;
        parameter->value = number;
        text += used;
    }
    return true;
}
