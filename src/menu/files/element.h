#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/color/color.h"
#include "core/maths/vec.h"

namespace trov::menu {

/// Menus are laid out on a canvas of this size, with y pointing up.
inline constexpr float kCanvasWidth = 640;
inline constexpr float kCanvasHeight = 448;

/// A rectangle of the canvas; (x, y) is its lower left corner.
struct Box {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    /// Edges included.
    bool contains(float px, float py) const {
        return px >= x && px <= x + w && py >= y && py <= y + h;
    }

    /// A box of the given size with the same centre.
    Box centred(float width, float height) const {
        return {x + (w - width) / 2, y + (h - height) / 2, width, height};
    }

    bool operator==(const Box&) const = default;
};

inline constexpr Box kWholeCanvas = {0, 0, kCanvasWidth, kCanvasHeight};

using Rgba = Color;

struct ElementImage {
    std::uint32_t index = 0;  ///< Into the layout's pictures.
    std::array<Vec2, 4> uv;   ///< Top left, top right, bottom right, bottom left.
};

/// Left or top, the middle, right or bottom.
enum class TextAlign { start, centre, end };

struct ElementText {
    /// Three rows of three: 0 is top left, 4 the centre, 8 bottom right.
    static constexpr std::uint16_t kAlignMask = 0x000F;
    static constexpr std::uint16_t kScrolling = 0x0010;
    static constexpr std::uint16_t kTypewriter = 0x0020;

    std::uint16_t style = 0;
    std::uint16_t align = 0;
    Rgba color;        ///< Alpha is on the console's scale: 128 is opaque.
    std::string text;  ///< In the game's encoding.
    std::string font;  ///< See FontSpec.

    TextAlign horizontal() const { return static_cast<TextAlign>(align_code() % 3); }
    TextAlign vertical() const { return static_cast<TextAlign>(align_code() / 3); }

    /// Codes beyond the nine count as the centre.
    int align_code() const { return (align & kAlignMask) <= 8 ? align & kAlignMask : 4; }
};

/// How an item shows that it has the focus.
enum class CursorStyle { none, steady, blinking };

/// The unit that every menu draws: a box with a picture, colours or a text.
struct Element {
    // Bits of `type`.
    static constexpr std::uint16_t kDrawnWidget = 0x0007;
    static constexpr int kCursorShift = 12;
    // Bits of `flags`; any one of a group counts.
    static constexpr std::uint16_t kFadesIn = 0x00F0;
    static constexpr std::uint16_t kFadesOut = 0x0F00;

    std::string name;
    std::uint16_t type = 0;
    std::uint16_t flags = 0;
    float x = 0;
    float y = 0;
    float z = 0;  ///< Lower depths are drawn first.
    float w = 0;
    float h = 0;
    std::optional<std::string> class_name;  ///< Tells a widget's host what to do with it.
    std::optional<ElementImage> image;
    std::optional<std::array<Rgba, 4>> colors;  ///< Bottom left, bottom right, top right, top left.
    std::optional<ElementText> text;
    std::vector<Element> alts;  ///< The first is an item's focused form.
    std::uint64_t offset = 0;   ///< Of its record in the file.

    Box box() const { return {x, y, w, h}; }

    /// Empty without a class.
    std::string_view widget_class() const { return class_name ? *class_name : std::string_view(); }

    CursorStyle cursor_style() const { return static_cast<CursorStyle>(type >> kCursorShift & 3); }
};

}  // namespace trov::menu
