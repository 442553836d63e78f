#pragma once

#include <memory>

#include "menu/files/element.h"

namespace trov::menu {

struct MenuScene;

/// Channels from 0 to 1.
struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

inline constexpr ColorF kWhite = {1, 1, 1, 1};

/// What a draw request paints, and what its `params` mean.
enum class MenuEffect : std::uint8_t {
    element,
    glow,   ///< Adds grey of level p0 over the box.
    sheen,  ///< Adds white over the box: p0 strong in the middle, p1 at the sides.
    fill,
    ring,   ///< From p0 to p1 degrees, p2 of the radius thick.
    shape,  ///< The quadrilateral `points`.
    blur,   ///< Blurs what is drawn so far by p0.
};

/// One request of a menu frame. It points into loaded scenes and lives for that frame only.
struct ElementDraw {
    const MenuScene* scene = nullptr;  ///< Whose pictures to use; null for the renderer's current.
    const Element* element = nullptr;  ///< Null for a pure effect.
    bool widget = false;
    float alpha = 1;
    Vec2 offset;
    float scale = 1;  ///< About the box's centre.
    float brightness = 1;
    ColorF tint = kWhite;                              ///< Its alpha is not used.
    std::array<float, 4> corner_alpha = {1, 1, 1, 1};  ///< From the top left, clockwise.
    bool recolor = false;
    std::array<ColorF, 4> colors;  ///< In place of the element's, in their order.
    bool additive = false;

    MenuEffect effect = MenuEffect::element;
    std::array<float, 3> params = {0, 0, 0.3f};
    ColorF effect_color = {0, 0, 0, 1};
    std::array<Vec2, 4> points;

    bool has_box = false;
    Box box;  ///< In place of the element's.
    bool clip = false;
    Box clip_box;
    float depth = 0;  ///< The list's sort key; the renderer draws in list order.

    float text_inset = 0;  ///< Moves the text to the right.
    bool clip_text = false;
    /// A text wider than the box, less the inset, ends in an ellipsis after the letters that fit.
    bool fit_text = false;
    int text_limit = -1;  ///< Shows only this many bytes; negative shows all.
    bool text_pad = false;
    std::shared_ptr<const std::string> text_override;
    bool text_recolor = false;
    ColorF text_color = kWhite;  ///< Its alpha is not used.

    bool movie = false;    ///< The widget shows a movie's picture.
    bool no_quad = false;  ///< Hooks and text still draw.
    bool overlay = false;  ///< Calls `widget_over` even for an element without a class.

    void set_box(const Box& replacement) {
        has_box = true;
        box = replacement;
    }

    void set_clip(const Box& area) {
        clip = true;
        clip_box = area;
    }

    void set_text(std::string text) {
        text_override = std::make_shared<const std::string>(std::move(text));
    }

    /// For a text that comes from outside the disc's page, a name or a title of any width: one
    /// too wide for the element's box ends in an ellipsis, and nothing shows past the box.
    void set_boxed_text(std::string text) {
        set_text(std::move(text));
        fit_text = true;
        clip_text = true;
    }
};

/// Back to front; equal depths keep their order.
void sort_by_depth(std::vector<ElementDraw>& draws);

/// Moves left- and right-aligned texts a little way into their boxes.
void apply_text_inset(std::vector<ElementDraw>& draws);

/// Orders depths. One that is not a number, which a damaged layout may hold, goes last.
bool is_further_back(float depth, float other);

}  // namespace trov::menu
