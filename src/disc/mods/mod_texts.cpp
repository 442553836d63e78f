/*
 * Cuts a text to its limit, then copies it one code point at a time, so multi-byte letters stay
 * whole. Dropped control characters still count towards the limit, as the cut comes first.
 */
#include "disc/mods/mod_texts.h"

#include "core/text/outside_text.h"
#include "core/text/utf8.h"

namespace trov {

std::string capped_mod_text(std::string_view text, std::size_t most_letters) {
    std::string kept;
    const std::string_view capped = utf8::prefix(text, most_letters);
    for (std::size_t position = 0; position < capped.size();) {
        const std::size_t start = position;
        const char32_t code = utf8::next(capped, position);
        if (code == '\t') {
            kept += ' ';
        } else if (!is_control(code)) {
            kept.append(capped.substr(start, position - start));
        }
    }
    return kept;
}

}  // namespace trov
