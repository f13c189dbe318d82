/*
 * Turns the bytes of a PNG or JPEG file into packed 8-bit RGB rows. ReadFile fetches the bytes and
 * names the result, Decode picks a decoder by the leading bytes, and each decoder checks the pixel
 * count before it allocates the pixel buffer. The two libraries fail differently: libpng's
 * simplified interface returns a status, while libjpeg leaves through a long jump, which is why
 * the JPEG path is split in two functions. Faults travel up as text, and ReadFile puts the path in
 * front.
 */
#include "host/HostImage.h"

// clang-format off: jpeglib.h needs <cstdio> first
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "formats/RegularFile.h"

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegStart[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

// The product is taken in 64 bits, so two 32-bit sides cannot overflow it. 8192 x 4096 is exactly
// 2^25 pixels and just passes; one more row is refused.
bool SizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width * height <= HostImage::kMaxPixels;
}

std::optional<HostImage> DecodePng(std::span<const uint8_t> bytes, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("bad PNG: ") + png.message;
        return std::nullopt;
    }
    if (!SizeAllowed(png.width, png.height)) {
        // A successful begin leaves libpng holding its read state, which must be freed when the
        // image is given up before the finishing read.
        png_image_free(&png);
        error = "PNG of " + std::to_string(png.width) + " x " + std::to_string(png.height) + " pixels is too large";
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format. A format without
    // alpha is also what makes libpng blend transparent pixels onto the background colour passed
    // below.
    png.format = PNG_FORMAT_RGB;
    HostImage image;
    image.width = static_cast<int32_t>(png.width);
    image.height = static_cast<int32_t>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
        error = std::string("bad PNG: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back
// into DecodeJpegInto. Nothing with a destructor may live in that function's frame.
struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to the manager, and the callbacks
    // cast it to the whole JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// The text is formatted into the JpegErrors, which the caller of DecodeJpegInto owns, so it
// outlives the jump.
void JpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Replaces libjpeg's own handler, so other warnings and trace messages are dropped without being
// printed. Levels below 0 are warnings, after which decoding carries on.
void JpegNotice(j_common_ptr info, int level) {
    // A file that ends early decodes into grey filler; take it as the fault it is.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

bool DecodeJpegInto(std::span<const uint8_t> bytes, HostImage& image, JpegErrors& errors) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFail;
    errors.manager.emit_message = JpegNotice;
    // Armed before the first libjpeg call that can fail. Because info starts zeroed, destroying it
    // here also works when creating it was what failed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come between reading the header, which sets a default output colour space, and
    // starting the decompression, which uses it. The three bytes per pixel below depend on it.
    info.out_color_space = JCS_RGB;
    if (!SizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(errors.message, sizeof errors.message, "JPEG of %u x %u pixels is too large",
                      info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    image.width = static_cast<int32_t>(info.output_width);
    image.height = static_cast<int32_t>(info.output_height);
    image.rgb.resize(size_t{info.output_width} * info.output_height * 3);
    while (info.output_scanline < info.output_height) {
        // Rows are packed without padding: at a width of 100, row 2 starts at byte 600. Reading a
        // line advances output_scanline, which ends the loop.
        JSAMPROW row = image.rgb.data() + size_t{info.output_scanline} * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<HostImage> DecodeJpeg(std::span<const uint8_t> bytes, std::string& error) {
    HostImage image;
    JpegErrors errors{};
    if (!DecodeJpegInto(bytes, image, errors)) {
        error = std::string("bad JPEG: ") + errors.message;
        return std::nullopt;
    }
    // To libjpeg an early end is only a warning, so the decode has returned true and the pixels
    // have to be refused here.
    if (errors.truncated) {
        error = "bad JPEG: the file ends before the image data";
        return std::nullopt;
    }
    return image;
}

}  // namespace

// The content decides, not the file's extension. Input shorter than a signature does not match it,
// so empty input ends in the error below.
std::optional<HostImage> HostImage::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes, error);
    if (StartsWith(bytes, kJpegStart)) return DecodeJpeg(bytes, error);
    error = "neither a PNG nor a JPEG image";
    return std::nullopt;
}

std::optional<HostImage> HostImage::ReadFile(const std::string& path, std::string& error) {
    std::string bytes;
    const FileRead read = ReadRegularFile(path, kMaxFileSize, bytes);
    if (read != FileRead::Read) {
        error = read == FileRead::CannotOpen ? "cannot open image '" + path + "'"
                                             : "image '" + path + "' " + FileReadFault(read, kMaxFileSize);
        return std::nullopt;
    }
    std::string fault;
    std::optional<HostImage> image;
    // An image within the pixel limit can still need 2^25 x 3 bytes, about 100 MB, so a failed
    // allocation is reported like any other fault.
    try {
        image = Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, fault);
    } catch (const std::bad_alloc&) {
        fault = "not enough memory to decode it";
    }
    if (!image) {
        error = "image '" + path + "': " + fault;
        return std::nullopt;
    }
    // For "scenes/wood.png" the name is "wood.png"; a path without a slash is used whole.
    size_t slash = path.find_last_of('/');
    image->name = slash == std::string::npos ? path : path.substr(slash + 1);
    return image;
}
