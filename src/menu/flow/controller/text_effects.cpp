/*
 * Sets a draw's text inset or text limit from the element's align flags and its age alone, so
 * nothing is kept between ticks. The two effects are tested separately, and an element may have
 * both.
 */
#include "menu/flow/controller/text_effects.h"

#include "menu/files/font_spec.h"

namespace trov::menu::flow {
namespace {

constexpr float kTicksToCrossBox = 240;
constexpr unsigned kMostTypedCharacters = 255;

/// The text comes in at the right edge, and again once all of it has left at the left.
float scroll_position(const ElementText& text, float box_width, unsigned age) {
    const FontSpec font = FontSpec::parse(text.font);
    // Text width is estimated at half the font size a byte. A box 240 wide with text 100 wide has
    // a period of 340: the text starts at 240, reaches 0 at age 240 and starts over at age 340.
    const float period = box_width + text.text.size() * font.size * font.scale_x * 0.5f;
    if (period <= 0) {
        return box_width;
    }
    return box_width - std::fmod(box_width * age / kTicksToCrossBox, period);
}

int bytes_of_first_characters(std::string_view text, unsigned count) {
    std::size_t end = 0;
    for (; count > 0 && end < text.size(); --count) {
        // A byte of 0x80 or more starts a two-byte character; the clamp covers a text that ends
        // halfway through one.
        const bool two_bytes = static_cast<unsigned char>(text[end]) >= 0x80;
        end = std::min(end + (two_bytes ? 2 : 1), text.size());
    }
    return static_cast<int>(end);
}

}  // namespace

void text_effects(ElementDraw& draw, const Element& element, unsigned age) {
    if (!element.text) {
        return;
    }
    const ElementText& text = *element.text;
    if (text.align & ElementText::kScrolling) {
        draw.text_inset = scroll_position(text, element.w, age);
        draw.clip_text = true;
    }
    if (text.align & ElementText::kTypewriter) {
        draw.text_limit = bytes_of_first_characters(text.text, std::min(age, kMostTypedCharacters));
    }
}

}  // namespace trov::menu::flow
