#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/color/color.h"
#include "core/sdl/texture.h"
#include "text/layout.h"

struct SDL_FRect;

namespace trov {
class Vfs;
}

namespace trov::text {

class GameFonts;

struct TextStyle {
    float scale = 1;  ///< multiplies the next two
    float scale_x = 1;
    float scale_y = 1;
    Color color{255, 255, 255, 255};
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::baseline;
    float spacing = 0;  ///< this and the line gap are not scaled
    float line_gap = 0;
    FontVariant variant = 0;
};

struct TextSize {
    float width = 0;
    float height = 0;
};

/// One of the disc's fonts, ready to draw. The plain calls take UTF-8, the `_game` ones the game's
/// own encoding. Drawing and measuring lay the text out in room the font keeps, so that a text
/// drawn every frame allocates nothing; like the fonts' owner, main thread only.
class GameFont {
public:
    GameFont(GameFonts& owner, LatinFont font);

    const LatinFont& latin() const { return font_; }
    /// The page that the letters of a variant are drawn from; null when it could not be made.
    SDL_Texture* atlas(FontVariant variant) const;

    TextLayout layout(float x, float y, std::string_view text, const TextStyle& style) const;
    TextLayout layout_game(float x, float y, std::string_view text, const TextStyle& style) const;
    TextSize measure(std::string_view text, const TextStyle& style) const;
    TextSize measure_game(std::string_view text, const TextStyle& style) const;
    /// The box that `draw` and `draw_game` would cover, laid out in the font's room.
    TextBox box(float x, float y, std::string_view text, const TextStyle& style) const;
    TextBox box_game(float x, float y, std::string_view text, const TextStyle& style) const;

    /// These return the box that the text covers.
    TextBox draw(float x, float y, std::string_view text, const TextStyle& style) const;
    TextBox draw_game(float x, float y, std::string_view text, const TextStyle& style) const;
    TextBox render(const TextLayout& layout, const TextStyle& style) const;

private:
    struct Page {
        sdl::Texture texture;
        /// Of the texture against the disc's page, which a texture pack may have replaced.
        float scale_x = 1;
        float scale_y = 1;
    };

    /// The scratch's room from the start: more than any line of a screen, so that a text that
    /// grows by a letter (a lap time past ten minutes, a longer song's name) takes no new room.
    static constexpr std::size_t kScratchGlyphs = 256;

    /// The glyphs of a text and their places, reused from call to call.
    struct Scratch {
        std::vector<GlyphRef> refs;
        TextLayout layout;
    };

    LayoutOptions options_of(const TextStyle& style) const;
    /// The text laid out in the scratch, valid until the next call.
    const TextLayout& lay_out(float x, float y, std::string_view text, bool game,
                              const TextStyle& style) const;

    GameFonts& owner_;
    LatinFont font_;
    std::array<Page, kFontVariants> pages_;
    mutable Scratch scratch_;
};

/// The disc's fonts as textures of one 2D renderer, which must outlive them. Main thread only.
/// `GameFont` pointers stay good until the next `load` or `unload`.
class GameFonts {
public:
    GameFonts() = default;
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;

    /// Logs what is missing or damaged and goes on without it; true when any font loaded.
    bool load(const Vfs& vfs, SDL_Renderer* renderer);
    void unload();
    bool loaded() const { return !fonts_.empty(); }

    GameFont* get(std::string_view name);
    /// The font of "name#variant*scale_x,scale_y" (percent; all but the name optional), with the
    /// options put into `style`. An unknown name gives a default font; null only without any.
    GameFont* resolve(std::string_view specification, TextStyle& style);
    std::vector<std::string> names() const;

    /// The atlas that holds a kanji, and its place there; null when there is no such glyph.
    SDL_Texture* kanji_texture(std::uint16_t code, FontVariant variant, SDL_FRect& source);

    SDL_Renderer* renderer() const { return renderer_; }
    /// Both may be null.
    const KanjiFont* kanji() const { return kanji_.get(); }
    const JisTable* jis() const { return jis_.empty() ? nullptr : &jis_; }

private:
    /// The kanji drawn so far in one variant; cells are numbered on from atlas to atlas.
    struct KanjiCache {
        std::vector<sdl::Texture> atlases;
        std::unordered_map<std::uint16_t, std::size_t> cells;
    };

    void load_latin(const Vfs& vfs, const char* path);
    void load_kanji(const Vfs& vfs);
    bool cache_kanji(KanjiCache& cache, std::uint16_t code, FontVariant variant);

    SDL_Renderer* renderer_ = nullptr;
    std::deque<GameFont> fonts_;
    JisTable jis_;
    std::unique_ptr<KanjiFont> kanji_;
    std::array<KanjiCache, kFontVariants> kanji_caches_;
};

}  // namespace trov::text
