#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sample/kit/picture.h"

namespace trov::sample {

/// A white shape whose alpha is its coverage, placed against the pen on the baseline.
struct Glyph {
    Picture ink;
    int left = 0;
    int top = 0;  ///< negative above the baseline
    int advance = 0;
    /// Whether neighbours may tuck into the room that its shape leaves.
    bool kerned = false;

    /// Centred in a cell of that width, as digits must be to stand still while they change.
    Glyph in_cell(int width) const;
};

/// A glyph without ink.
Glyph blank_glyph(int advance);

enum class Typeface { text, display };

bool has_character(Typeface face, char32_t character);
/// One character or a short word as a single glyph, at `em` texels to the em.
Glyph typeset(Typeface face, float em, std::u32string_view text);

/// The shape over a dark rim one texel wide, for which the picture must have room.
Picture outlined(const Picture& ink);

}  // namespace trov::sample
