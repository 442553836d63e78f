/*
 * Glyph coverage is kept in `pixels_`, one byte per pixel, and copied to an SDL texture on demand.
 * `add` measures a glyph, finds it a free spot, rasterises it there and widens the range of dirty
 * rows; `upload` later sends just those rows, or all of them after the texture had to be made
 * anew. Callers add all the glyphs they need before they upload and read positions, since adding
 * can grow or empty the atlas.
 */
#include "app/ui/font/glyph_atlas.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "app/ui/font/borrowed.h"
#include "app/ui/font/face.h"

namespace trov::ui_font {
namespace {

// A power of two, so that doubling the height lands exactly on it.
constexpr int kLargestSide = 2048;
/// The glyphs an atlas takes room for when it is made; more take more.
constexpr std::size_t kGlyphRoom = 1024;
/// The rows an upload sends at a time.
constexpr int kBandRows = 16;

// For pixel size 30 the wanted width of 360 becomes 512, and the height of 90 becomes 128.
int side_for(int wanted, int smallest) {
    return static_cast<int>(std::bit_ceil<unsigned>(std::clamp(wanted, smallest, kLargestSide)));
}

}  // namespace

// The width never changes afterwards, so `texels_` always holds a full band. `pixels_` and
// `texels_` are sized from `width_` and must stay declared after it.
Atlas::Atlas(FontFace face, int pixel_size)
    : face_(face),
      pixel_size_(pixel_size),
      generation_(borrowed().generation),
      width_(side_for(12 * pixel_size, 256)),
      height_(side_for(3 * pixel_size, 64)),
      pixels_(width_ * height_),
      texels_(static_cast<std::size_t>(kBandRows) * width_) {
    glyphs_.reserve(kGlyphRoom);
}

bool Atlas::is(FontFace face, int pixel_size) const {
    return face_ == face && pixel_size_ == pixel_size;
}

bool Atlas::stale() const {
    return face_ == FontFace::borrowed && generation_ != borrowed().generation;
}

std::vector<Atlas::Entry>::iterator Atlas::place_of(int id) {
    return std::ranges::lower_bound(glyphs_, id, {}, &Entry::id);
}

std::vector<Atlas::Entry>::const_iterator Atlas::place_of(int id) const {
    return std::ranges::lower_bound(glyphs_, id, {}, &Entry::id);
}

// The pointer holds only until the next `add`, which may shift or clear the entries.
const Atlas::Glyph* Atlas::find(int id) const {
    const auto entry = place_of(id);
    return entry != glyphs_.end() && entry->id == id ? &entry->glyph : nullptr;
}

void Atlas::add(int id) {
    if (find(id)) {
        return;
    }
    Glyph glyph = measure(id);
    // The two pixels leave a free one on either side, so that even the largest glyph passes the
    // tests in `make_room`.
    glyph.w = std::min(glyph.w, width_ - 2);
    glyph.h = std::min(glyph.h, kLargestSide - 2);
    // A blank glyph takes no room but still gets an entry, so it is measured once and `find`
    // succeeds.
    if (glyph.w > 0 && glyph.h > 0) {
        make_room(glyph.w, glyph.h);
        glyph.x = pen_x_;
        glyph.y = pen_y_;
        rasterise(id, glyph);
        pen_x_ += glyph.w + 1;
        row_height_ = std::max(row_height_, glyph.h);
        // An empty range must not take part in the minimum: after an upload leaves 0 to 0, a glyph
        // 20 high at row 40 gives 40 to 60.
        dirty_first_ = dirty_first_ < dirty_end_ ? std::min(dirty_first_, glyph.y) : glyph.y;
        dirty_end_ = std::max(dirty_end_, glyph.y + glyph.h);
    }
    // Making room may have dropped every glyph, so the place is found afresh.
    glyphs_.insert(place_of(id), {id, glyph});
}

// Pixels per font unit: at 1000 units to the em, 20 pixels give 0.02.
float Atlas::scale() const {
    return pixel_size_ * face(face_).em;
}

Atlas::Glyph Atlas::measure(int id) const {
    if (face_ != FontFace::borrowed) {
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&face(face_).info, id, scale(), scale(), &x0, &y0, &x1, &y1);
        return {.w = x1 - x0, .h = y1 - y0, .xoff = x0, .yoff = y0};
    }
    const BorrowedGlyph* image = borrowed().find(id);
    if (!image || image->pixels.empty()) {
        return {};
    }
    // Keeps the image's proportions: 30 by 20 at pixel size 18 becomes 27 by 18, with a `yoff` of
    // -9 that centres it on the pen's y.
    const double w = std::round(static_cast<double>(pixel_size_) * image->width / image->height);
    return {.w = static_cast<int>(std::clamp<double>(w, 1, kLargestSide)),
            .h = pixel_size_,
            .yoff = -(pixel_size_ / 2)};
}

/// Leaves the pen on a free spot. Glyphs stay a pixel apart, so filtering never mixes them.
void Atlas::make_room(int w, int h) {
    if (pen_x_ + w >= width_) {
        pen_x_ = 1;
        pen_y_ += row_height_ + 1;
        row_height_ = 0;
    }
    while (pen_y_ + h >= height_) {
        // Both growing and starting afresh need the whole image sent again.
        needs_texture_ = true;
        if (height_ >= kLargestSide) {
            reset();
            return;
        }
        height_ *= 2;
        // With the width fixed, existing rows keep their place and blank ones follow.
        pixels_.resize(width_ * height_);
    }
}

void Atlas::reset() {
    std::ranges::fill(pixels_, 0);
    glyphs_.clear();
    pen_x_ = 1;
    pen_y_ = 1;
    row_height_ = 0;
}

void Atlas::rasterise(int id, const Glyph& glyph) {
    std::uint8_t* corner = &pixels_[glyph.y * width_ + glyph.x];
    if (face_ != FontFace::borrowed) {
        stbtt_MakeGlyphBitmap(&face(face_).info, corner, glyph.w, glyph.h, width_, scale(), scale(),
                              id);
        return;
    }
    // The image exists here, as `measure` gives a borrowed glyph an area only when it found one.
    const auto image = resize_glyph(*borrowed().find(id), glyph.w, glyph.h);
    for (int row = 0; row < glyph.h; ++row) {
        std::copy_n(&image[row * glyph.w], glyph.w, corner + row * width_);
    }
}

bool Atlas::create_texture(SDL_Renderer* renderer) {
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                     width_, height_));
    if (!texture_) {
        return false;
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_.get(), SDL_SCALEMODE_LINEAR);
    // Cleared only on success, so a failed creation is tried again at the next upload.
    needs_texture_ = false;
    // A new texture holds nothing of the atlas yet, so every row counts as changed.
    dirty_first_ = 0;
    dirty_end_ = height_;
    return true;
}

SDL_Texture* Atlas::upload(SDL_Renderer* renderer) {
    if (needs_texture_ && !create_texture(renderer)) {
        return nullptr;
    }
    // Rows 40 to 74 go out as bands of 16, 16 and 3.
    for (int first = dirty_first_; first < dirty_end_; first += kBandRows) {
        upload_rows(first, std::min(kBandRows, dirty_end_ - first));
    }
    dirty_first_ = 0;
    dirty_end_ = 0;
    return texture_.get();
}

void Atlas::upload_rows(int first, int count) {
    const SDL_Rect rows{0, first, width_, count};
    const std::size_t texels = static_cast<std::size_t>(rows.w) * rows.h;
    const std::uint8_t* alpha = &pixels_[static_cast<std::size_t>(first) * width_];
    for (std::size_t i = 0; i < texels; ++i) {
        // White with the coverage as alpha, so the vertex colour tints the glyph; coverage 0x80
        // gives 0x80FFFFFF.
        texels_[i] = std::uint32_t{alpha[i]} << 24 | 0xFFFFFF;
    }
    SDL_UpdateTexture(texture_.get(), &rows, texels_.data(), 4 * width_);
}

}  // namespace trov::ui_font
