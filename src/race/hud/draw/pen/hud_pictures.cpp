/*
 * Turns the disc's display pictures and a course's map block into SDL textures that the HUD can
 * look up. `load` brings in the fonts first and then the image set, whose entries pass one by one
 * through `add_image` into a map keyed by name; the tyre gauge also yields a set of masks there.
 * `set_course_map` works apart from that and may be called again for another course. Malformed
 * data ends in a logged warning rather than an exception for the caller.
 */
#include "race/hud/draw/pen/hud_pictures.h"

#include <algorithm>
#include <numbers>

#include "core/bytes/format_error.h"
#include "core/log/log.h"
#include "disc/vfs.h"
#include "menu/files/imgs.h"
#include "model/texture/decode/replacement.h"

namespace trov::race {
namespace {

constexpr const char* kRegions[] = {"US", "UK", "JP"};
constexpr const char* kTyrePicture = "tire_gage";
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint8_t kOutlineAlpha = 90;

/// The box of the pixels that are not wholly transparent; alpha is a pixel's top byte.
SDL_FRect opaque_box(const Tex1::Image& picture) {
    // A pixel buffer shorter than its stated size gives an empty box instead of a read past its
    // end. The product is taken in 64 bits so that it cannot wrap.
    if (picture.rgba.size() < std::uint64_t{picture.width} * picture.height) {
        return {};
    }
    // The box starts inside out, so the first visible pixel sets all four sides. Right and bottom
    // are exclusive: visible pixels from x 3 to x 7 give left 3, right 8 and a width of 5.
    std::uint32_t left = picture.width;
    std::uint32_t right = 0;
    std::uint32_t top = picture.height;
    std::uint32_t bottom = 0;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            if (picture.rgba[std::size_t{y} * picture.width + x] >> 24 == 0) {
                continue;
            }
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Still inside out, so no pixel was visible.
    if (left >= right) {
        return {};
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

// Byte offsets into the map block. The last field read starts at 40 and takes four bytes, so
// checking the block against the header size covers every fixed read.
constexpr std::size_t kMapHeader = 48;
constexpr std::size_t kMapCentreX = 24;
constexpr std::size_t kMapCentreZ = 28;
constexpr std::size_t kMapScale = 32;
constexpr std::size_t kMapRotation = 36;
constexpr std::size_t kMapPicture = 40;

std::uint8_t alpha_of(std::uint32_t rgba) {
    return static_cast<std::uint8_t>(rgba >> 24);
}

/// White where the picture's alpha byte says so.
std::vector<std::uint32_t> mask_of(const Tex1::Image& picture, std::uint8_t alpha, bool or_more) {
    // Pixels that fail the test stay 0, which is wholly transparent.
    std::vector<std::uint32_t> mask(picture.rgba.size(), 0);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const std::uint8_t a = alpha_of(picture.rgba[i]);
        if (or_more ? a >= alpha : a == alpha) {
            mask[i] = kWhite;
        }
    }
    return mask;
}

std::optional<Bytes> read_image_set(const Vfs& vfs, const std::string& region) {
    // The wanted region is tried first, then the fixed list in order. A region that is also in the
    // list is merely tried twice.
    std::vector<std::string> regions = {region};
    regions.insert(regions.end(), std::begin(kRegions), std::end(kRegions));
    for (const std::string& candidate : regions) {
        std::optional<Bytes> bytes = vfs.read("race/" + candidate + "/display.imgs");
        // A file that is there but is not an image set is passed over like a missing one.
        if (bytes && menu::Imgs::is_imgs(*bytes)) {
            return bytes;
        }
    }
    return std::nullopt;
}

}  // namespace

HudPictures::~HudPictures() {
    images_.clear();
    tyre_masks_ = {};
    map_ = {};
    fonts_.unload();
}

// Calling this again keeps the pictures already held, because `add_image` skips names it knows.
void HudPictures::load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region) {
    fonts_loaded_ = fonts_.load(vfs, renderer);
    load_images(vfs, renderer, region);
    log_message(LogLevel::info, "HUD: %zu display images, fonts %s", images_.size(),
                fonts_loaded_ ? "loaded" : "missing");
}

void HudPictures::load_images(const Vfs& vfs, SDL_Renderer* renderer, const std::string& region) {
    const std::optional<Bytes> bytes = read_image_set(vfs, region);
    if (!bytes) {
        return;
    }
    // An error partway through leaves the pictures added before it in place.
    try {
        const menu::Imgs set = menu::Imgs::parse(*bytes);
        for (std::size_t i = 0; i < set.entries.size(); ++i) {
            const menu::Imgs::Entry& entry = set.entries[i];
            // Each entry's own bytes are handed on as the set, so the index within them is 0, not
            // `i`.
            add_image(renderer, entry.name, entry.data(*bytes), 0, set.decode(*bytes, i));
        }
    } catch (const FormatError& error) {
        log_message(LogLevel::warning, "HUD: %s", error.what());
    }
}

void HudPictures::add_image(SDL_Renderer* renderer, const std::string& name, ByteSpan set,
                            std::size_t index, Tex1::Image picture) {
    // The first picture of a name wins.
    if (images_.contains(name)) {
        return;
    }
    // The masks are picked out by exact alpha bytes, which a replacement picture need not keep, so
    // this picture is not offered for replacement.
    if (name == kTyrePicture) {
        add_tyre_masks(renderer, picture);
    } else {
        texture_pack::replace_decoded(set, index, picture);
    }
    Image image;
    image.texture = sdl::upload_texture(renderer, picture.width, picture.height, picture.rgba);
    image.w = static_cast<float>(picture.width);
    image.h = static_cast<float>(picture.height);
    images_.emplace(name, std::move(image));
}

void HudPictures::add_tyre_masks(SDL_Renderer* renderer, const Tex1::Image& picture) {
    constexpr std::uint8_t kWheelAlpha[] = {10, 20, 30, 40};
    for (std::size_t k = 0; k < tyre_masks_.size(); ++k) {
        const bool outline = k == 4;
        // Wheels match one alpha exactly, the outline takes everything from 90 up: alpha 20 is
        // white in mask 1 only, 95 in mask 4 only, 50 in none. Testing `outline` first also keeps
        // index 4 from reading past the four wheel values.
        const auto mask = mask_of(picture, outline ? kOutlineAlpha : kWheelAlpha[k], outline);
        tyre_masks_[k] = {sdl::upload_texture(renderer, picture.width, picture.height, mask),
                          static_cast<float>(picture.width), static_cast<float>(picture.height)};
    }
}

void HudPictures::set_course_map(SDL_Renderer* renderer, ByteSpan block) {
    // The old map goes first, so a block that is refused leaves no map rather than the previous
    // course's.
    map_ = {};
    if (block.size() < kMapHeader || as_text(block.first(4)) != "ZVCM") {
        return;
    }
    try {
        map_.cx = read_le<float>(block, kMapCentreX);
        map_.cz = read_le<float>(block, kMapCentreZ);
        map_.scale = read_le<float>(block, kMapScale);
        // The block holds degrees: 90 becomes about 1.5708.
        map_.rotation = read_le<float>(block, kMapRotation) * 3.1415927f / 180;
        const std::uint32_t offset = read_le<std::uint32_t>(block, kMapPicture);
        // An offset equal to the block's size is refused too, as it would leave no bytes to
        // decode.
        if (offset >= block.size()) {
            throw FormatError("the map's picture lies outside its block");
        }
        const ByteSpan set = block.subspan(offset);
        std::optional<Tex1::Image> picture = menu::decode_first_texture(set);
        if (!picture) {
            throw FormatError("the map has no picture");
        }
        texture_pack::replace_decoded(set, 0, *picture);
        map_.texture =
            sdl::upload_texture(renderer, picture->width, picture->height, picture->rgba);
        map_.w = static_cast<float>(picture->width);
        map_.h = static_cast<float>(picture->height);
        // Measured on the same pixels that were uploaded, after any replacement, so the box agrees
        // with `w` and `h`.
        map_.drawn = opaque_box(*picture);
    } catch (const FormatError& error) {
        log_message(LogLevel::warning, "HUD: course map: %s", error.what());
        // Clears the placement values that were stored before the error.
        map_ = {};
    }
}

const HudPictures::Image* HudPictures::image(std::string_view name) const {
    // `std::less<>` lets the view be looked up without building a string. The pointer returned
    // stays good while its entry exists, since a `std::map` does not move its nodes on insertion.
    const auto found = images_.find(name);
    return found != images_.end() && found->second.texture ? &found->second : nullptr;
}

}  // namespace trov::race
