/*
 * Loads the disc's Latin fonts and its kanji font, and lays out and draws text with them.
 * `GameFonts` owns everything shared: the renderer, the JIS table, the kanji font and the atlases
 * that kanji are drawn into on first use. Each `GameFont` has textures for its own letters and
 * asks its owner for the rest. A text is mapped to glyph references, laid out in the font's
 * scratch, and then either copied out, measured or rendered. The scratch is overwritten by the
 * next layout of the same font.
 */
#include "text/game_fonts.h"

#include <SDL3/SDL_render.h>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "disc/vfs.h"

namespace trov::text {
namespace {

constexpr const char* kDefaultFont = "sw_16";
constexpr int kAtlasSide = 512;
/// Keeps linear filtering from picking up a neighbouring glyph.
constexpr int kCellMargin = 1;

sdl::Texture make_texture(SDL_Renderer* renderer, const FontPage& picture) {
    sdl::Texture texture =
        sdl::upload_texture(renderer, picture.width, picture.height, picture.pixels);
    if (!texture) {
        log_message(LogLevel::warning, "font texture %dx%d: %s", static_cast<int>(picture.width),
                    static_cast<int>(picture.height), SDL_GetError());
    }
    return texture;
}

// The modulation is state of the texture and stays until it is set again, so `render` sets it
// before drawing from a texture that other texts share.
void tint(SDL_Texture* texture, Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

struct AtlasCell {
    std::size_t atlas;
    SDL_Rect rect;
};

// Cells fill an atlas row by row, each with a margin on every side. For a 22 by 22 cell the step
// is 24, so an atlas has 21 columns and 441 cells; cell 442 is index 1 of atlas 1, at x 25 and y
// 1. A cell with its margins must fit into `kAtlasSide`, or `per_atlas` would be 0 and the modulo
// would divide by it.
AtlasCell atlas_cell(const KanjiFont& font, std::size_t cell) {
    const int width = static_cast<int>(font.cell_width);
    const int height = static_cast<int>(font.cell_height);
    const int step_x = width + 2 * kCellMargin;
    const int step_y = height + 2 * kCellMargin;
    const int columns = kAtlasSide / step_x;
    const std::size_t per_atlas = columns * (kAtlasSide / step_y);
    const int index = static_cast<int>(cell % per_atlas);
    return {cell / per_atlas,
            {index % columns * step_x + kCellMargin, index / columns * step_y + kCellMargin, width,
             height}};
}

/// Takes a number of percent off the front of `text`; no digits count as 0.
float take_percentage(std::string_view& text) {
    float percent = 0;
    for (; !text.empty() && is_digit(text[0]); text.remove_prefix(1)) {
        percent = percent * 10 + static_cast<float>(text[0] - '0');
    }
    return percent / 100;
}

void apply_options(std::string_view options, TextStyle& style) {
    while (!options.empty()) {
        const char option = options[0];
        options.remove_prefix(1);
        if (option == '*') {
            style.scale_x = style.scale_y = take_percentage(options);
            if (options.starts_with(',')) {
                options.remove_prefix(1);
                style.scale_y = take_percentage(options);
            }
        } else if (option == '#' && !options.empty()) {
            // Just one character is read: '1' selects variant 1 and anything else variant 0.
            style.variant = options[0] == '1';
            options.remove_prefix(1);
        }
    }
}

}  // namespace

GameFont::GameFont(GameFonts& owner, LatinFont font) : owner_(owner), font_(std::move(font)) {
    scratch_.refs.reserve(kScratchGlyphs);
    scratch_.layout.glyphs.reserve(kScratchGlyphs);
    for (std::size_t variant = 0; variant < kFontVariants; ++variant) {
        const FontPage& page = font_.pages[variant];
        // A variant without a page keeps a null texture, so its letters take up room in a layout
        // but are not drawn. Skipping it also avoids dividing by zero below.
        if (page.width == 0 || page.height == 0) {
            continue;
        }
        const FontPage& picture =
            font_.replacements[variant].width != 0 ? font_.replacements[variant] : page;
        // Glyph places are in units of the disc's page. A replacement 1024 wide for a page 256
        // wide gets a factor of 4, which `render` applies to the source rectangles; the layout
        // does not change.
        pages_[variant] = {make_texture(owner.renderer(), picture),
                           static_cast<float>(picture.width) / page.width,
                           static_cast<float>(picture.height) / page.height};
    }
}

LayoutOptions GameFont::options_of(const TextStyle& style) const {
    return {style.scale_x * style.scale,
            style.scale_y * style.scale,
            style.spacing,
            style.line_gap,
            style.halign,
            style.valign};
}

// The kanji font and the JIS table are fetched from the owner on each call, because
// `GameFonts::load` creates the Latin fonts before it reads either. Both may be null.
const TextLayout& GameFont::lay_out(float x, float y, std::string_view text, bool game,
                                    const TextStyle& style) const {
    if (game) {
        map_game_text(text, scratch_.refs);
    } else {
        map_utf8(text, font_, owner_.kanji(), owner_.jis(), scratch_.refs);
    }
    layout_text(scratch_.refs, font_, owner_.kanji(), x, y, options_of(style), scratch_.layout);
    return scratch_.layout;
}

SDL_Texture* GameFont::atlas(FontVariant variant) const {
    return pages_[variant % kFontVariants].texture.get();
}

TextLayout GameFont::layout(float x, float y, std::string_view text, const TextStyle& style) const {
    // Returning by value copies the scratch, so the caller's layout survives later calls.
    return lay_out(x, y, text, false, style);
}

TextLayout GameFont::layout_game(float x, float y, std::string_view text,
                                 const TextStyle& style) const {
    return lay_out(x, y, text, true, style);
}

TextBox GameFont::box(float x, float y, std::string_view text, const TextStyle& style) const {
    return lay_out(x, y, text, false, style).box;
}

TextBox GameFont::box_game(float x, float y, std::string_view text, const TextStyle& style) const {
    return lay_out(x, y, text, true, style).box;
}

TextSize GameFont::measure(std::string_view text, const TextStyle& style) const {
    const TextBox box = lay_out(0, 0, text, false, style).box;
    return {box.width, box.height};
}

TextSize GameFont::measure_game(std::string_view text, const TextStyle& style) const {
    const TextBox box = lay_out(0, 0, text, true, style).box;
    return {box.width, box.height};
}

TextBox GameFont::draw(float x, float y, std::string_view text, const TextStyle& style) const {
    // The layout is passed by reference into the scratch. That holds because `render` lays nothing
    // out itself.
    return render(lay_out(x, y, text, false, style), style);
}

TextBox GameFont::draw_game(float x, float y, std::string_view text, const TextStyle& style) const {
    return render(lay_out(x, y, text, true, style), style);
}

TextBox GameFont::render(const TextLayout& layout, const TextStyle& style) const {
    const Page& page = pages_[style.variant % kFontVariants];
    if (page.texture) {
        tint(page.texture.get(), style.color);
    }
    for (const PlacedGlyph& glyph : layout.glyphs) {
        SDL_Texture* texture = page.texture.get();
        // This source is right for a letter; for a kanji, `kanji_texture` replaces it with a cell
        // of the atlas, which needs no page scale.
        SDL_FRect source{glyph.source_x * page.scale_x, glyph.source_y * page.scale_y,
                         glyph.source_width * page.scale_x, glyph.source_height * page.scale_y};
        if (glyph.ref.kind == GlyphRef::Kind::kanji) {
            texture = owner_.kanji_texture(glyph.ref.code, style.variant, source);
            if (texture) {
                // Tinted for each kanji, since consecutive ones may come from different atlases
                // and other fonts draw from the same ones in their own colours.
                tint(texture, style.color);
            }
        }
        if (texture) {
            const SDL_FRect target{glyph.box.x, glyph.box.y, glyph.box.width, glyph.box.height};
            SDL_RenderTexture(owner_.renderer(), texture, &source, &target);
        }
    }
    return layout.box;
}

bool GameFonts::load(const Vfs& vfs, SDL_Renderer* renderer) {
    unload();
    // Must be set before the fonts load: the constructor of `GameFont` makes its textures with the
    // owner's renderer.
    renderer_ = renderer;
    for (const char* path : kFontFilePaths) {
        load_latin(vfs, path);
    }
    // A failure here leaves the Latin fonts usable. If the kanji font is the damaged one, the JIS
    // table read before it stays loaded as well.
    try {
        load_kanji(vfs);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "fonts: kanji support unavailable: %s", error.what());
    }
    log_message(LogLevel::info, "fonts: %zu fonts, %zu kanji, %zu JIS codes", fonts_.size(),
                kanji_ ? kanji_->glyph_count : 0, jis_.size());
    return loaded();
}

void GameFonts::load_latin(const Vfs& vfs, const char* path) {
    try {
        const std::optional<Bytes> bytes = vfs.read(path);
        if (!bytes) {
            log_message(LogLevel::warning, "fonts: %s missing", path);
            return;
        }
        FontFile file = FontFile::parse(*bytes);
        for (LatinFont& font : file.fonts) {
            // The deque does not move its elements when it grows at the end, so pointers to fonts
            // stay good while more are added.
            fonts_.emplace_back(*this, std::move(font));
        }
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "fonts: %s: %s", path, error.what());
    }
}

void GameFonts::load_kanji(const Vfs& vfs) {
    if (const std::optional<Bytes> table = vfs.read(kJisTablePath)) {
        jis_ = JisTable::parse(*table);
    }
    std::optional<Bytes> font = vfs.read(kanji_font_path(vfs.language()));
    // A disc without a kanji font for its own language falls back to the Japanese one.
    if (!font) {
        font = vfs.read(kanji_font_path(Language::JP));
    }
    if (font) {
        kanji_ = std::make_unique<KanjiFont>(KanjiFont::parse(*font));
    }
}

void GameFonts::unload() {
    fonts_.clear();
    // The caches must go together with the kanji font, since their cells hold pictures of its
    // glyphs and would otherwise be served for the next font's codes.
    kanji_caches_ = {};
    kanji_.reset();
    jis_ = {};
    renderer_ = nullptr;
}

GameFont* GameFonts::get(std::string_view name) {
    for (GameFont& font : fonts_) {
        if (font.latin().name == name) {
            return &font;
        }
    }
    return nullptr;
}

// "sw_16#1*150,80" splits into the name "sw_16" and the options "#1*150,80". The options are
// applied even when the name is unknown, and what they do not mention keeps its value in `style`.
// The fallback is first the default font, then the first one loaded.
GameFont* GameFonts::resolve(std::string_view specification, TextStyle& style) {
    const std::string_view name = specification.substr(0, specification.find_first_of("#*,"));
    apply_options(specification.substr(name.size()), style);
    for (const std::string_view candidate : {name, std::string_view(kDefaultFont)}) {
        if (GameFont* font = get(candidate)) {
            return font;
        }
    }
    return fonts_.empty() ? nullptr : &fonts_.front();
}

std::vector<std::string> GameFonts::names() const {
    std::vector<std::string> all;
    for (const GameFont& font : fonts_) {
        all.push_back(font.latin().name);
    }
    return all;
}

SDL_Texture* GameFonts::kanji_texture(std::uint16_t code, FontVariant variant, SDL_FRect& source) {
    KanjiCache& cache = kanji_caches_[variant % kFontVariants];
    // The first request for a code draws it into the cache. A failure is not remembered, so a code
    // without a glyph is looked up again each time.
    if (!kanji_ || !renderer_ ||
        !(cache.cells.contains(code) || cache_kanji(cache, code, variant))) {
        return nullptr;
    }
    const AtlasCell cell = atlas_cell(*kanji_, cache.cells.at(code));
    SDL_RectToFRect(&cell.rect, &source);
    return cache.atlases[cell.atlas].get();
}

bool GameFonts::cache_kanji(KanjiCache& cache, std::uint16_t code, FontVariant variant) {
    std::vector<std::uint32_t> pixels(kanji_->cell_width * kanji_->cell_height);
    // Drawn before the cache is touched, so that a missing glyph uses up no cell.
    if (!kanji_->render(code, variant, pixels.data())) {
        return false;
    }
    // Cells are never removed singly, so the count of cached kanji is the next free number.
    const std::size_t number = cache.cells.size();
    const AtlasCell cell = atlas_cell(*kanji_, number);
    // Numbers rise by one, so the atlas is either there already or exactly the next to be made.
    // With 441 cells to an atlas, number 441 is the first to need a second one.
    if (cell.atlas == cache.atlases.size()) {
        // The zeroed pixels are transparent, and the margins between cells keep that value.
        const FontPage blank{kAtlasSide, kAtlasSide,
                             std::vector<std::uint32_t>(kAtlasSide * kAtlasSide)};
        sdl::Texture atlas = make_texture(renderer_, blank);
        if (!atlas) {
            return false;
        }
        cache.atlases.push_back(std::move(atlas));
    }
    SDL_UpdateTexture(cache.atlases[cell.atlas].get(), &cell.rect, pixels.data(),
                      cell.rect.w * sizeof(std::uint32_t));
    cache.cells.emplace(code, number);
    return true;
}

}  // namespace trov::text
