/*
 * Text is drawn as textured quads, one geometry call for each face and pixel size in the line.
 * `draw` first measures how logical units map to device pixels, then `place` walks the line and
 * fills `placed` and `groups`, and `draw_group` turns the glyphs of one group into quads from that
 * group's atlas. Positions are rounded in device pixels and converted back to logical units at the
 * end, because SDL applies the same mapping again when it renders. `mapping` must therefore stay
 * unchanged between placing and drawing.
 */
#include "app/ui/font/font_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/ui/font/face.h"
#include "app/ui/font/glyph_atlas.h"
#include "render/display/window_target.h"

namespace trov {
namespace {

using ui_font::Atlas;

// When a further atlas is needed at this count, the one used longest ago is dropped.
constexpr std::size_t kMostAtlases = 12;
constexpr float kProbe = 64;
/// The glyphs of a line that the lists take room for when the renderer is made; a longer line
/// takes more.
constexpr std::size_t kLineRoom = 256;
/// The faces and sizes of a line's glyphs: its own and the symbols'.
constexpr std::size_t kGroupRoom = 8;

/// device pixel = logical unit * scale + origin
struct PixelMapping {
    float scale = 1;
    SDL_FPoint origin{0, 0};
};

// SDL answers in window coordinates, which the pixel density turns into device pixels: at density
// 2, window x 100 becomes 200. A missing window or a reported density of 0 counts as 1.
SDL_FPoint window_pixels(SDL_Renderer* renderer, float x, float y) {
    SDL_Window* window = SDL_GetRenderWindow(renderer);
    const float reported = window ? SDL_GetWindowPixelDensity(window) : 0;
    const float density = reported > 0 ? reported : 1;
    SDL_FPoint point{x, y};
    SDL_RenderCoordinatesToWindow(renderer, x, y, &point.x, &point.y);
    return {point.x * density, point.y * density};
}

/// SDL converts coordinates for the window only, so for a target it is done by hand.
SDL_FPoint target_pixels(SDL_Renderer* renderer, float x, float y) {
    SDL_Rect viewport{};
    SDL_FPoint scale{1, 1};
    SDL_GetRenderViewport(renderer, &viewport);
    SDL_GetRenderScale(renderer, &scale.x, &scale.y);
    const SDL_FPoint point{scale.x * (x + viewport.x), scale.y * (y + viewport.y)};

    int w = 0;
    int h = 0;
    SDL_RendererLogicalPresentation mode = SDL_LOGICAL_PRESENTATION_DISABLED;
    SDL_FRect area{};
    SDL_GetRenderLogicalPresentation(renderer, &w, &h, &mode);
    // Without a usable logical presentation the scaled point is already in the target's pixels.
    if (mode == SDL_LOGICAL_PRESENTATION_DISABLED || w <= 0 || h <= 0 ||
        !SDL_GetRenderLogicalPresentationRect(renderer, &area)) {
        return point;
    }
    // The logical size is stretched over `area`: with w = 1280 and an area 1920 wide at x = 0, 640
    // becomes 960.
    return {area.x + point.x * area.w / w, area.y + point.y * area.h / h};
}

PixelMapping pixel_mapping(SDL_Renderer* renderer) {
    if (!render::drawing_to_window(renderer)) {
        return {};
    }
    const auto to_pixels = SDL_GetRenderTarget(renderer) ? target_pixels : window_pixels;
    const SDL_FPoint origin = to_pixels(renderer, 0, 0);
    // The scale comes from the x axis alone and serves both axes. If 0 maps to 10 and 64 maps to
    // 138, it is (138 - 10) / 64 = 2.
    const float scale = (to_pixels(renderer, kProbe, kProbe).x - origin.x) / kProbe;
    // `add_quad` divides by the scale, so one near zero or negative gives way to the identity
    // mapping.
    return scale > 0.01f ? PixelMapping{scale, origin} : PixelMapping{};
}

// Whole sizes let nearly equal text share an atlas: 17.6 and 18.2 both give 18. The result stays
// within 4 to 512.
int pixel_size_of(float pixels) {
    return pixels > 4 ? static_cast<int>(std::round(std::min(pixels, 512.0f))) : 4;
}

/// What glyphs must share to be drawn from one atlas.
struct Group {
    FontFace face;
    int pixel_size;

    bool operator==(const Group&) const = default;
};

struct Placed {
    Group group;
    int glyph;
    float x;  ///< pen position, in whole device pixels
    float y;
};

}  // namespace

// The lists are scratch space for one line; they are cleared rather than freed, so their capacity
// carries over to the next.
struct UiFontRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    std::vector<std::unique_ptr<Atlas>> atlases;
    std::uint64_t clock = 0;
    PixelMapping mapping;
    std::vector<Placed> placed;
    std::vector<Group> groups;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    void place(FontFace face, float size, float x, float y, std::string_view line);
    bool draw_group(Group group, SDL_FColor colour);
    Atlas& atlas(Group group);
    bool add_glyphs(Atlas& target, Group group);
    void add_quad(const Atlas& from, const Atlas::Glyph& glyph, const Placed& at,
                  SDL_FColor colour);
};

void UiFontRenderer::Impl::place(FontFace face, float size, float x, float y,
                                 std::string_view line) {
    // Rounded once for the line, so that all glyphs of the text's own face stand on the same pixel
    // row.
    const float baseline = std::round(y * mapping.scale + mapping.origin.y);
    placed.clear();
    // The text's own group always comes first; `groups.front()` below relies on it.
    groups.assign(1, {face, pixel_size_of(size * mapping.scale)});
    for (ui_font::Pen pen(face, size, line); pen.next();) {
        const ui_font::Source& source = pen.source();
        // Each glyph is rounded from the pen's exact position, so rounding errors do not add up
        // along the line.
        const float left = std::round((pen.x() + x) * mapping.scale + mapping.origin.x);
        if (pen.in_text_face()) {
            placed.push_back({groups.front(), source.glyph, left, baseline});
            continue;
        }
        // Symbols sit with their middle at half the height of the capitals.
        const float lift =
            ui_font::cap_height(face, size) / 2 - size * source.scale * source.centre;
        const Group group{source.kind, pixel_size_of(mapping.scale * size * source.scale)};
        // y grows downwards, so a positive lift is subtracted. With capitals 14 high, size 20,
        // scale 1 and centre 0.25, the lift is 7 - 5 = 2 units, or 4 pixels at a mapping scale of
        // 2.
        placed.push_back({group, source.glyph, left, baseline - std::round(mapping.scale * lift)});
        // A group listed twice would have its glyphs painted twice.
        if (std::ranges::find(groups, group) == groups.end()) {
            groups.push_back(group);
        }
    }
}

Atlas& UiFontRenderer::Impl::atlas(Group group) {
    // Stale atlases go first, or the search below could match one that holds a former lender's
    // images.
    std::erase_if(atlases, [](const auto& atlas) { return atlas->stale(); });
    auto found = std::ranges::find_if(
        atlases, [&](const auto& atlas) { return atlas->is(group.face, group.pixel_size); });
    if (found == atlases.end()) {
        if (atlases.size() >= kMostAtlases) {
            atlases.erase(std::ranges::min_element(atlases, {}, &Atlas::last_used));
        }
        atlases.push_back(std::make_unique<Atlas>(group.face, group.pixel_size));
        found = atlases.end() - 1;
    }
    (*found)->last_used = ++clock;
    return **found;
}

/// False when the atlas filled up on the way and dropped some of them again.
bool UiFontRenderer::Impl::add_glyphs(Atlas& target, Group group) {
    for (const Placed& at : placed) {
        if (at.group == group) {
            target.add(at.glyph);
        }
    }
    // Checked only after all were added, since a late glyph can make the atlas start afresh and
    // lose earlier ones.
    return std::ranges::all_of(
        placed, [&](const Placed& at) { return at.group != group || target.find(at.glyph); });
}

void UiFontRenderer::Impl::add_quad(const Atlas& from, const Atlas::Glyph& glyph, const Placed& at,
                                    SDL_FColor colour) {
    // The inverse of the mapping in `place`: with scale 2, origin 10, pen 110 and offset 2, left
    // is (112 - 10) / 2 = 51.
    const float left = (at.x + glyph.xoff - mapping.origin.x) / mapping.scale;
    const float top = (at.y + glyph.yoff - mapping.origin.y) / mapping.scale;
    const float right = left + glyph.w / mapping.scale;
    const float bottom = top + glyph.h / mapping.scale;
    const float u0 = static_cast<float>(glyph.x) / from.width();
    const float v0 = static_cast<float>(glyph.y) / from.height();
    const float u1 = static_cast<float>(glyph.x + glyph.w) / from.width();
    const float v1 = static_cast<float>(glyph.y + glyph.h) / from.height();
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({{left, top}, colour, {u0, v0}});
    vertices.push_back({{right, top}, colour, {u1, v0}});
    vertices.push_back({{right, bottom}, colour, {u1, v1}});
    vertices.push_back({{left, bottom}, colour, {u0, v1}});
    // Two triangles share the diagonal from top left to bottom right; the second quad uses 4, 5, 6
    // and 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

bool UiFontRenderer::Impl::draw_group(Group group, SDL_FColor colour) {
    Atlas& from = atlas(group);
    // If the atlas started afresh during the first pass, the second puts back the glyphs that were
    // dropped. One still missing after that is skipped below.
    if (!add_glyphs(from, group)) {
        add_glyphs(from, group);
    }
    // Quads are built only after all adding is done, because adding can move glyphs and change the
    // atlas height that texture coordinates are divided by.
    SDL_Texture* texture = from.upload(renderer);
    if (!texture) {
        return false;
    }
    vertices.clear();
    indices.clear();
    for (const Placed& at : placed) {
        const Atlas::Glyph* glyph = at.group == group ? from.find(at.glyph) : nullptr;
        // Blank glyphs such as spaces have an entry but no area to draw.
        if (glyph && glyph->w > 0 && glyph->h > 0) {
            add_quad(from, *glyph, at, colour);
        }
    }
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    return true;
}

UiFontRenderer::UiFontRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    impl_->atlases.reserve(kMostAtlases);
    impl_->placed.reserve(kLineRoom);
    impl_->groups.reserve(kGroupRoom);
    // Each glyph takes four corners and six indices.
    impl_->vertices.reserve(4 * kLineRoom);
    impl_->indices.reserve(6 * kLineRoom);
}

// Defined here because destroying the `unique_ptr` needs the complete `Impl`.
UiFontRenderer::~UiFontRenderer() = default;

bool UiFontRenderer::draw(FontFace face, float size, float x, float y, std::string_view line,
                          SDL_FColor colour) {
    if (!ui_font::face(face).loaded) {
        return false;
    }
    if (line.empty()) {
        return true;
    }
    impl_->mapping = pixel_mapping(impl_->renderer);
    impl_->place(face, size, x, y, line);
    // Stops at the first group that fails; groups before it have already been drawn.
    return std::ranges::all_of(impl_->groups,
                               [&](Group group) { return impl_->draw_group(group, colour); });
}

void UiFontRenderer::prepare(FontFace face, float size) {
    if (ui_font::face(face).loaded) {
        impl_->mapping = pixel_mapping(impl_->renderer);
        // Only the atlas itself is made here, for the mapping in force now; its texture waits for
        // the first upload.
        impl_->atlas({face, pixel_size_of(size * impl_->mapping.scale)});
    }
}

}  // namespace trov
