#pragma once

#include <string>
#include <vector>

#include "host/HostImage.h"
#include "host/SingleActive.h"
#include "platform/ImageList.h"

// "LW Image List": the images the scene names and those given on the command line, in the
// order they were added. Identifiers count from 1.
class ImageListService : public SingleActive<ImageListService> {
public:
    ImageListService() = default;

    void Add(HostImage image) { images_.push_back(std::move(image)); }
    const std::vector<HostImage>& Images() const { return images_; }

    const ImageList* Table() const { return &kTable; }

private:
    // The image of an identifier, or null.
    const HostImage* Find(HostImageId id) const;

    static HostImageId First();
    static HostImageId Next(HostImageId image);
    static const char* Name(HostImageId image);
    static void Size(HostImageId image, int32_t* width, int32_t* height);
    static void Rgb(HostImageId image, int32_t x, int32_t y, uint8_t rgb[3]);

    static constexpr ImageList kTable{First, Next, Name, Size, Rgb};

    std::vector<HostImage> images_;
};
