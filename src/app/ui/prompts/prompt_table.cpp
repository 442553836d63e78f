#include "app/ui/prompts/prompt_table.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <optional>

#include "app/ui/prompts/glyphs.h"

namespace trov {
namespace {

constexpr std::array<std::string_view, kPromptCount> kTokens{
    "Cross", "Circle", "Square",  "Triangle",   "L1",     "R1",     "L2",
    "R2",    "L3",     "R3",      "Start",      "Select", "Up",     "Down",
    "Left",  "Right",  "Up/Down", "Left/Right", "Arrows", "LStick", "RStick"};

std::string named_key(const std::string& name) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    const std::string glyph = scancode != SDL_SCANCODE_UNKNOWN ? key_glyph(scancode) : "";
    return glyph.empty() ? name : glyph;
}

std::optional<std::string> replacement(const PromptTable& table, std::string_view token) {
    const std::size_t bar = token.find('|');
    const auto known = std::ranges::find(kTokens, token.substr(0, bar));
    if (known == kTokens.end()) {
        return std::nullopt;
    }
    if (table.keyboard && bar != token.npos && bar + 1 < token.size()) {
        return named_key(std::string(token.substr(bar + 1)));
    }
    return table.glyphs[known - kTokens.begin()];
}

}  // namespace

PromptTable PromptTable::names() {
    PromptTable table;
    std::ranges::copy(kTokens, table.glyphs.begin());
    return table;
}

std::string PromptTable::expand(std::string_view text) const {
    std::string result;
    while (true) {
        const std::size_t open = text.find('{');
        const std::size_t close = text.find('}', open);
        if (close == text.npos) {
            return result.append(text);
        }
        if (const auto shown = replacement(*this, text.substr(open + 1, close - open - 1))) {
            result.append(text.substr(0, open)).append(*shown);
            text.remove_prefix(close + 1);
        } else {
            result.append(text.substr(0, open + 1));
            text.remove_prefix(open + 1);
        }
    }
}

std::string_view prompt_token(Prompt prompt) {
    return kTokens[static_cast<std::size_t>(prompt)];
}

}  // namespace trov
