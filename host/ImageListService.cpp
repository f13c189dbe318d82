/*
 * Answers image queries through a table of plain functions. These get no object, so each goes
 * through Active(); without an active service or a matching image they answer 0, null or black.
 */
#include "host/ImageListService.h"

const HostImage* ImageListService::Find(HostImageId id) const {
    // The lower bound is tested first, so a negative identifier never reaches the unsigned cast.
    if (id < 1 || static_cast<size_t>(id) > images_.size()) return nullptr;
    return &images_[static_cast<size_t>(id) - 1];
}

HostImageId ImageListService::First() { return Active() && !Active()->images_.empty() ? 1 : 0; }

HostImageId ImageListService::Next(HostImageId image) {
    if (Active() == nullptr || Active()->Find(image) == nullptr) return 0;
    // With three images, 2 leads to 3 and 3 leads to 0, which ends the walk.
    return Active()->Find(image + 1) ? image + 1 : 0;
}

// The text belongs to the stored image, so adding another image can invalidate the pointer.
const char* ImageListService::Name(HostImageId image) {
    const HostImage* found = Active() ? Active()->Find(image) : nullptr;
    return found ? found->name.c_str() : nullptr;
}

void ImageListService::Size(HostImageId image, int32_t* width, int32_t* height) {
    const HostImage* found = Active() ? Active()->Find(image) : nullptr;
    if (width) *width = found ? found->width : 0;
    if (height) *height = found ? found->height : 0;
}

void ImageListService::Rgb(HostImageId image, int32_t x, int32_t y, uint8_t rgb[3]) {
    if (rgb == nullptr) return;
    rgb[0] = rgb[1] = rgb[2] = 0;
    const HostImage* found = Active() ? Active()->Find(image) : nullptr;
    if (found == nullptr || x < 0 || y < 0 || x >= found->width || y >= found->height) return;
    const uint8_t* pixel = &found->rgb[(static_cast<size_t>(y) * found->width + x) * 3];
    rgb[0] = pixel[0];
    rgb[1] = pixel[1];
    rgb[2] = pixel[2];
}
