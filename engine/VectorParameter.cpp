/*
 * Treats three Parameters as one vector and stores them in a project file as a block of keyed
 * components. The writer ends the key line before opening the block, and the reader skips that
 * remainder before opening it. Reading matches components by key, so their order in the file is
 * free.
 */
#include "engine/VectorParameter.h"

#include "formats/ProjectFileStream.h"

void VectorParameter::Evaluate(double t) {
    X.Evaluate(t);
    Y.Evaluate(t);
    Z.Evaluate(t);
}

Vec3 VectorParameter::SetValues(double x, double y, double z) {
    X.value = x;
    Y.value = y;
    Z.value = z;
    return {x, y, z};
}

int WriteVectorParameter(ProjectFileStream& stream, const VectorParameter& vector) {
    int code = stream.WriteLine("");
    if (code == kStreamOk) code = stream.BeginBlock();
    const struct {
        const char* key;
        const Parameter& component;
    } components[] = {{"X", vector.X}, {"Y", vector.Y}, {"Z", vector.Z}};
    for (const auto& entry : components) {
        if (code == kStreamOk) code = stream.WriteKey(entry.key);
        if (code == kStreamOk) code = WriteParameter(stream, entry.component);
    }
    // The block is closed even after a failed write, but the earlier failure's code is the one
    // returned.
    const int endCode = stream.EndBlock();
    return code != kStreamOk ? code : endCode;
}

int ReadVectorParameter(ProjectFileStream& stream, VectorParameter& vector) {
    stream.SkipLine();
    const int code = stream.BeginBlock();
    if (code != kStreamOk) return code;
    String keyword;
    // A component whose key is absent from the block keeps the value it had.
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (keyword == "X") {
            ReadParameter(stream, vector.X);
        } else if (keyword == "Y") {
            ReadParameter(stream, vector.Y);
        } else if (keyword == "Z") {
            ReadParameter(stream, vector.Z);
        } else {
            stream.SkipLine();
        }
    }
    return kStreamOk;
}
