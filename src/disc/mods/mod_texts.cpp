#include "disc/mods/mod_texts.h"

#include "core/text/utf8.h"

namespace trov {

std::string capped_mod_text(std::string_view text, std::size_t most_letters) {
    return std::string(utf8::prefix(text, most_letters));
}

}  // namespace trov
