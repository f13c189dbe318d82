/*
 * Saves a panel image as an 8-bit RGB PNG file. WritePng unpacks the pixels into bytes and builds
 * a table of row pointers, and WriteRows hands these to libpng. Failures come back as false with a
 * message, and a partly written file is deleted.
 */
#include "host/panels/PanelPng.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "host/panels/PanelImage.h"

namespace {

// libpng reports errors by longjmp; keeping every object with a destructor out of the
// function that calls setjmp keeps the jump well defined.
bool WriteRows(std::FILE* file, int32_t width, int32_t height, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call jumps back here with a nonzero result, and the structs are
    // freed. Neither pointer changes after setjmp, so both still hold their values then.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const PanelImage& image, const std::string& path, std::string& error) {
    // Checked before the file is opened, so an existing picture at this path stays as it was.
    if (image.Width() <= 0 || image.Height() <= 0) {
        error = "'" + path + "': an empty panel has no picture";
        return false;
    }
    std::vector<png_byte> bytes;
    bytes.reserve(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 3);
    for (uint32_t pixel : image.Pixels()) {
        bytes.push_back(static_cast<png_byte>(pixel >> 16));
        bytes.push_back(static_cast<png_byte>(pixel >> 8));
        bytes.push_back(static_cast<png_byte>(pixel));
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.Height()));
    // The pointers are taken only once bytes is complete, as growing it could move the data. At a
    // width of 200, row 2 starts at byte 1200.
    for (size_t row = 0; row < rows.size(); ++row) rows[row] = bytes.data() + row * static_cast<size_t>(image.Width()) * 3;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "'" + path + "' cannot be written";
        return false;
    }
    bool written = WriteRows(file, image.Width(), image.Height(), rows);
    // Closing flushes buffered data, so a full disk may show only here.
    if (std::fclose(file) != 0) written = false;
    if (written) return true;
    std::error_code ignored;
    // The error code overload does not throw, and a failed removal does not hide the write error.
    std::filesystem::remove(path, ignored);
    error = "'" + path + "': the picture could not be written";
    return false;
}
