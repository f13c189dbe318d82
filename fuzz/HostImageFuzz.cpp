// The host's PNG and JPEG decoding on arbitrary bytes: an image or a clean error, never a
// crash, a hang or an allocation beyond the size cap.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "host/HostImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<HostImage> image = HostImage::Decode(std::span<const uint8_t>(data, size), error);
    if (image && image->rgb.size() != static_cast<size_t>(image->width) * image->height * 3) __builtin_trap();
    if (!image && error.empty()) __builtin_trap();
    return 0;
}
