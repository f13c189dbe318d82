/*
 * Reads small fixture images through HostImage and compares single pixels with known colours, then
 * offers such images through ImageListService as a plug-in would see them. Reading gives either an
 * image or an empty result with the reason in the error string. The list service hands out ids
 * that its table of functions takes back, with 0 standing for no image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/HostImage.h"
#include "host/ImageListService.h"

namespace {

const std::string kImages = std::string(ZD_HOST_FIXTURES) + "/images/";

std::vector<int> Pixel(const HostImage& image, int x, int y) {
    // Rows follow each other without padding, three bytes per pixel: in an image 3 wide, pixel (2,
    // 1) is number 5 and starts at byte 15. The cast makes the product a size_t before it can
    // overflow an int.
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    return {p[0], p[1], p[2]};
}

TEST(HostImage, ReadsPngPixelsRowsFromTheTop) {
    std::string error;
    std::optional<HostImage> image = HostImage::ReadFile(kImages + "rgb3x2.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->name, "rgb3x2.png");
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Pixel(*image, 2, 0), (std::vector<int>{0, 0, 255}));
    // Differs from the pixel above it, so rows in the wrong order would be noticed.
    EXPECT_EQ(Pixel(*image, 2, 1), (std::vector<int>{128, 128, 128}));
}

TEST(HostImage, LaysTransparentPixelsOverBlack) {
    std::string error;
    // The result has three bytes per pixel and no alpha, so transparency has to be settled while
    // reading.
    std::optional<HostImage> image = HostImage::ReadFile(kImages + "rgba2x1.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<int>{255, 255, 0}));
    EXPECT_EQ(Pixel(*image, 1, 0), (std::vector<int>{0, 0, 0}));
}

TEST(HostImage, ReadsJpegPixels) {
    std::string error;
    std::optional<HostImage> image = HostImage::ReadFile(kImages + "red-blue16x8.jpg", error);
    ASSERT_TRUE(image) << error;
    // Stops the test on a wrong size, since the pixels read below would then lie elsewhere or
    // outside the data.
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 8);
    // Lossy: solid blocks come back within a few steps of their colour.
    std::vector<int> left = Pixel(*image, 2, 3), right = Pixel(*image, 13, 3);
    EXPECT_NEAR(left[0], 255, 3);
    EXPECT_NEAR(left[2], 0, 3);
    EXPECT_NEAR(right[0], 0, 3);
    EXPECT_NEAR(right[2], 255, 3);
}

TEST(HostImage, EveryMalformedFileGivesAnErrorNamingIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kImages + "malformed")) {
        std::string error;
        std::string path = entry.path().string();
        EXPECT_FALSE(HostImage::ReadFile(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        ++files;
    }
    // Without a lower bound the test would pass on an empty folder, having checked nothing.
    EXPECT_GE(files, 9);
    std::string error;
    EXPECT_FALSE(HostImage::ReadFile(kImages + "missing.png", error));
    EXPECT_EQ(error, "cannot open image '" + kImages + "missing.png'");
}

TEST(ImageListService, WalksImagesAndAnswersOutsideThemWithNothing) {
    ImageListService service;
    const ImageList* list = service.Table();
    // An empty list answers 0, the same value that ends the walk below.
    EXPECT_EQ(list->first(), 0);
    std::string error;
    service.Add(*HostImage::ReadFile(kImages + "rgb3x2.png", error));
    service.Add(*HostImage::ReadFile(kImages + "rgba2x1.png", error));
    HostImageId first = list->first();
    HostImageId second = list->next(first);
    EXPECT_STREQ(list->name(second), "rgba2x1.png");
    EXPECT_EQ(list->next(second), 0);
    EXPECT_EQ(list->name(99), nullptr);
    // Set to -1 so that the zeros expected for an unknown id must have been written by the call.
    int32_t width = -1, height = -1;
    list->size(99, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    uint8_t rgb[3] = {1, 2, 3};
    // Column 3 is one past the last of an image 3 wide. The bytes start as 1, 2, 3, so a sum of 0
    // shows that each was cleared.
    list->rgb(first, 3, 0, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    list->rgb(first, 1, 0, rgb);
    EXPECT_EQ(rgb[1], 255);
}

}  // namespace
