// Reads arbitrary bytes as a LightWave object, and makes polygon and sub-object effect
// objects from whatever reads, so that the writers meet every shape of source the reader
// lets through.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/LwobObject.h"
#include "formats/PolygonObjectWriter.h"
#include "formats/SubObjectWriter.h"

namespace {

// A fresh folder for one input's files, removed with them afterwards.
class InputFolder {
public:
    InputFolder() {
        char pattern[] = "/tmp/zdfuzz-lwob-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        path_ = pattern;
    }
    ~InputFolder() { std::filesystem::remove_all(path_); }
    std::string Path(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputFolder folder;
    const std::string source = folder.Path("source.lwo");
    std::FILE* input = std::fopen(source.c_str(), "wb");
    if (input == nullptr) return 0;
    std::fwrite(data, 1, size, input);
    std::fclose(input);

    LwobObject object;
    if (!object.Load(source.c_str())) return 0;
    const std::string base = folder.Path("effect");
    ObjectMessages messages;
    WritePolygonObject(1, base.c_str(), "Surface", "Zandrel", source.c_str(), messages);
    const String sources[] = {source.c_str(), source.c_str()};
    WriteSubObjects(5, base.c_str(), "Surface", "Zandrel", sources, messages);
    return 0;
}
