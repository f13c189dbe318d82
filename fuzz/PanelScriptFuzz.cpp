// Scripts of scripted panel input: any bytes either parse or give an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/panels/PanelScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<PanelScript> script =
        PanelScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script && error.empty()) __builtin_trap();
    return 0;
}
