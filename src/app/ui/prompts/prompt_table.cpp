/*
 * Replaces button tokens in braces with what the current prompts show for them. expand scans the
 * text from brace to brace, known_token matches a token against the name list, and append_shown
 * adds the table's entry or the key named after the bar.
 */
#include "app/ui/prompts/prompt_table.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>
#include <optional>

#include "app/ui/prompts/glyphs.h"

namespace trov {
namespace {

// A name's place here is both its Prompt value and its index into `glyphs`, so the order must
// match the enum.
constexpr std::array<std::string_view, kPromptCount> kTokens{
    "Cross", "Circle", "Square",  "Triangle",   "L1",     "R1",     "L2",
    "R2",    "L3",     "R3",      "Start",      "Select", "Up",     "Down",
    "Left",  "Right",  "Up/Down", "Left/Right", "Arrows", "LStick", "RStick"};

std::string named_key(const std::string& name) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    // A name SDL doesn't know, or a key without a glyph, is shown as the plain name.
    const std::string glyph = scancode != SDL_SCANCODE_UNKNOWN ? key_glyph(scancode) : "";
    return glyph.empty() ? name : glyph;
}

/// The place of the token's prompt in the table, before any "|" and the key named after it.
std::optional<std::size_t> known_token(std::string_view token) {
    // Without a bar, find gives npos and substr keeps the whole token.
    const auto known = std::ranges::find(kTokens, token.substr(0, token.find('|')));
    if (known == kTokens.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(known - kTokens.begin());
}

/// Adds what a known token shows: its glyph, or under keyboard prompts the key it names.
void append_shown(const PromptTable& table, std::string_view token, std::size_t known,
                  std::string& result) {
    const std::size_t bar = token.find('|');
    // An empty key name, as in "{Cross|}", falls through to the table's entry.
    if (table.keyboard && bar != token.npos && bar + 1 < token.size()) {
        result += named_key(std::string(token.substr(bar + 1)));
        return;
    }
    result += table.glyphs[known];
}

}  // namespace

PromptTable PromptTable::names() {
    PromptTable table;
    std::ranges::copy(kTokens, table.glyphs.begin());
    return table;
}

std::string PromptTable::expand(std::string_view text) const {
    std::string result;
    expand(text, result);
    return result;
}

void PromptTable::expand(std::string_view text, std::string& result) const {
    result.clear();
    while (true) {
        const std::size_t open = text.find('{');
        // If no '{' was found, this search starts at npos and fails too, so one test covers both
        // cases.
        const std::size_t close = text.find('}', open);
        if (close == text.npos) {
            result.append(text);
            return;
        }
        const std::string_view token = text.substr(open + 1, close - open - 1);
        if (const std::optional<std::size_t> known = known_token(token)) {
            result.append(text.substr(0, open));
            append_shown(*this, token, *known, result);
            text.remove_prefix(close + 1);
        } else {
            // Only the '{' is passed over, so a token further in is still found: "{a {Cross}}"
            // keeps "{a " and the last brace, and replaces "{Cross}".
            result.append(text.substr(0, open + 1));
            text.remove_prefix(open + 1);
        }
    }
}

std::string_view prompt_token(Prompt prompt) {
    return kTokens[static_cast<std::size_t>(prompt)];
}

}  // namespace trov
