#pragma once

#include <vector>

#include "app/ui/font/ui_font.h"
#include "core/sdl/texture.h"

namespace trov::ui_font {

/// The glyphs of one face at one pixel size, rasterised on first use and packed on shelves into a
/// texture that the atlas owns. It grows in height; once it is full it starts afresh. Its list of
/// glyphs and the texels it uploads through take their room when it is made, so that a text with
/// new glyphs (a song's title as it starts) allocates nothing until the atlas grows.
class Atlas {
public:
    /// A glyph's place in the atlas and its offset from the pen, in pixels.
    struct Glyph {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
    };

    Atlas(FontFace face, int pixel_size);

    bool is(FontFace face, int pixel_size) const;
    /// Whether its images were lent by a provider that has since been replaced.
    bool stale() const;

    /// Rasterises the glyph unless it is there. This may drop every other glyph.
    void add(int id);
    const Glyph* find(int id) const;
    /// Sends the changed rows to the texture and returns it; null when it cannot be made.
    SDL_Texture* upload(SDL_Renderer* renderer);

    int width() const { return width_; }
    int height() const { return height_; }

    std::uint64_t last_used = 0;

private:
    struct Entry {
        int id = 0;
        Glyph glyph;
    };

    /// Where the glyph is in `glyphs_`, or where it would go.
    std::vector<Entry>::iterator place_of(int id);
    std::vector<Entry>::const_iterator place_of(int id) const;
    Glyph measure(int id) const;
    void make_room(int w, int h);
    void reset();
    void rasterise(int id, const Glyph& glyph);
    bool create_texture(SDL_Renderer* renderer);
    /// Sends that many rows from `first` on to the texture, through `texels_`.
    void upload_rows(int first, int count);
    float scale() const;

    FontFace face_;
    int pixel_size_;
    int generation_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<Entry> glyphs_;          ///< In the order of their ids.
    std::vector<std::uint32_t> texels_;  ///< A band of rows on their way to the texture.
    int pen_x_ = 1;
    int pen_y_ = 1;
    int row_height_ = 0;
    int dirty_first_ = 0;
    int dirty_end_ = 0;
    bool needs_texture_ = true;
    sdl::Texture texture_;
};

}  // namespace trov::ui_font
