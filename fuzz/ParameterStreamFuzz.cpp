// Reads arbitrary bytes as a block of Parameter and VectorParameter lines, the way an item
// reader does, with a registry to acquire Layout items from; every Parameter that reads is
// evaluated, and the registry must end with exactly the references the Parameters hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/Parameter.h"
#include "engine/VectorParameter.h"
#include "formats/ProjectFileStream.h"
#include "fuzz/FuzzInput.h"

namespace {

void ReadAll(ProjectFileStream& stream, Parameter& value, VectorParameter& vector) {
    String keyword;
    for (int code = stream.NextKeyword(keyword); code != kStreamEndOfFile; code = stream.NextKeyword(keyword)) {
        if (code != kStreamOk) continue;
        if (keyword == "Value") {
            ReadParameter(stream, value);
        } else if (keyword == "Position") {
            ReadVectorParameter(stream, vector);
        } else {
            stream.SkipLine();
        }
    }
}

void Check(Parameter& parameter) {
    for (double t : {0.0, 0.5, 1e9}) {
        const double value = parameter.Evaluate(t);
        if (std::isnan(value) || value < parameter.minimum || value > parameter.maximum) std::abort();
    }
}

int32_t HeldReferences(const Parameter& parameter) {
    const LayoutItemChannelSource* source = parameter.LayoutItemSource();
    return source != nullptr && source->Item() != nullptr ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    LayoutItemRegistry registry;
    SetCurrentLayoutItemRegistry(&registry);
    {
        Parameter value(0.0, -10.0, 10.0);
        VectorParameter vector(Vec3{}, -1e3, 1e3);
        {
            ProjectFileStream stream(input.File(), StreamMode::kRead);
            ReadAll(stream, value, vector);
        }
        int32_t references = 0;
        for (Parameter* parameter : {&value, &vector.X, &vector.Y, &vector.Z}) {
            Check(*parameter);
            references += HeldReferences(*parameter);
        }
        if (registry.Count() > references) std::abort();  // an item nobody holds
    }
    if (registry.Count() != 0) std::abort();  // a reference never released
    SetCurrentLayoutItemRegistry(nullptr);
    return 0;
}
