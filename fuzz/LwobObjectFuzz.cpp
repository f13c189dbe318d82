// Reads arbitrary bytes as a LightWave object, and makes polygon and sub-object effect
// objects from whatever reads, so that the writers meet every shape of source the reader
// lets through.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/LwobObject.h"
#include "formats/PolygonObjectWriter.h"
#include "formats/SubObjectWriter.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputFolder folder("lwob");
    const std::string source = folder.Write("source.lwo", data, size);
    if (source.empty()) return 0;

    LwobObject object;
    if (!object.Load(source.c_str())) return 0;
    const std::string base = folder.Path("effect");
    ObjectMessages messages;
    WritePolygonObject(1, base.c_str(), "Surface", "Zandrel", source.c_str(), messages);
    const String sources[] = {source.c_str(), source.c_str()};
    WriteSubObjects(5, base.c_str(), "Surface", "Zandrel", sources, messages);
    return 0;
}
