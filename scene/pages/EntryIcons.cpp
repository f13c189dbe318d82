/*
 * Draws four small icons from text and hands out pointers to them by entry type. Each image turns
 * its rows into a pixel buffer once, and its record points into that buffer. The images are
 * static, so the pointers stay good after the call and the caller must not free them.
 */
#include "scene/pages/EntryIcons.h"

#include <cassert>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// An image built from rows of text, one character a pixel: '.' transparent, and a letter
// for each colour of the icons.
class ColourTextImage {
public:
    // The list needs at least one row, since the first one sets the width. An icon of 12 rows of
    // 12 characters takes 12 * 12 * 4 = 576 bytes.
    ColourTextImage(std::initializer_list<const char*> rows) {
        const auto width = static_cast<int32_t>(std::strlen(*rows.begin()));
        pixels_.reserve(static_cast<size_t>(width) * rows.size() * 4);
        for (const char* row : rows) {
            // A row of another length would shift all the pixels after it; the check is gone in
            // builds that define NDEBUG.
            assert(static_cast<int32_t>(std::strlen(row)) == width && "every row is as wide as the first");
            for (const char* p = row; *p; ++p) AddPixel(*p);
        }
        // The address is taken after the last pixel has been added, because a growing vector may
        // move its data.
        record_ = {width, static_cast<int32_t>(rows.size()), pixels_.data(), ImageLayout::ARGB};
    }
    // A copied record would still point into the pixels of the image it came from.
    ColourTextImage(const ColourTextImage&) = delete;
    ColourTextImage& operator=(const ColourTextImage&) = delete;

    const ImageRecord& Record() const { return record_; }

private:
    void AddPixel(char code) {
        // Every code adds four bytes in the order alpha, red, green, blue, so 'y' becomes an
        // opaque yellow of 250, 210, 40.
        switch (code) {
        case 'k': pixels_.insert(pixels_.end(), {255, 32, 32, 32}); break;     // outline
        case 'b': pixels_.insert(pixels_.end(), {255, 80, 120, 200}); break;   // object faces
        case 'l': pixels_.insert(pixels_.end(), {255, 150, 180, 235}); break;  // lit faces
        case 'y': pixels_.insert(pixels_.end(), {255, 250, 210, 40}); break;   // light
        case 'g': pixels_.insert(pixels_.end(), {255, 120, 120, 120}); break;  // camera body
        case 'w': pixels_.insert(pixels_.end(), {255, 235, 225, 200}); break;  // bone
        // Any character without a case above is transparent as well, not just '.'.
        default: pixels_.insert(pixels_.end(), {0, 0, 0, 0}); break;
        }
    }

    std::vector<uint8_t> pixels_;
    ImageRecord record_;
};

}  // namespace

const ImageRecord* EntryIcon(SceneEntryType type) {
    // The first call builds all four images, whatever type it asks for.
    static const ColourTextImage kObject{
        "....kkkkkkk.", "...kllllllk.", "..kllllllkk.", ".kkkkkkkkbk.", ".kbbbbbbkbk.", ".kbbbbbbkbk.",
        ".kbbbbbbkbk.", ".kbbbbbbkbk.", ".kbbbbbbkk..", ".kbbbbbbk...", ".kkkkkkkk...", "............"};
    static const ColourTextImage kLight{
        "....kkkk....", "...kyyyyk...", "..kyyyyyyk..", "..kyyyyyyk..", "..kyyyyyyk..", "...kyyyyk...",
        "....kyyk....", "....kkkk....", "....kggk....", "....kkkk....", ".....kk.....", "............"};
    static const ColourTextImage kCamera{
        "............", "..kkk.kkk...", ".kgggkgggk..", ".kgggkgggk..", "..kkk.kkk...", "kkkkkkkkk...",
        "kgggggggkk.k", "kgggggggkgkk", "kgggggggkggk", "kgggggggkgkk", "kkkkkkkkkk.k", "............"};
    static const ColourTextImage kBone{
        "............", ".kk.........", "kwwk........", "kwwwk.......", ".kwwwk......", "..kwwwk.....",
        "...kwwwk....", "....kwwwk...", ".....kwwwk..", "......kwwwk.", ".......kwwk.", "........kk.."};
    switch (type) {
    case SceneEntryType::Object: return &kObject.Record();
    case SceneEntryType::Light: return &kLight.Record();
    case SceneEntryType::Camera: return &kCamera.Record();
    case SceneEntryType::Bone: return &kBone.Record();
    default: return nullptr;
    }
}
