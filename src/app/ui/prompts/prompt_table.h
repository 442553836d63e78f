#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trov {

/// The button tokens that texts may hold in braces.
enum class Prompt : std::uint8_t {
    Cross,
    Circle,
    Square,
    Triangle,
    L1,
    R1,
    L2,
    R2,
    L3,
    R3,
    Start,
    Select,
    Up,
    Down,
    Left,
    Right,
    UpDown,
    LeftRight,
    Arrows,
    LStick,
    RStick,
};
inline constexpr std::size_t kPromptCount = 21;

/// What each token reads as: glyphs of the prompt face or plain text.
struct PromptTable {
    std::array<std::string, kPromptCount> glyphs;
    bool keyboard = false;  ///< the prompts show keyboard keys

    std::string& operator[](Prompt prompt) { return glyphs[static_cast<std::size_t>(prompt)]; }
    const std::string& operator[](Prompt prompt) const {
        return glyphs[static_cast<std::size_t>(prompt)];
    }

    /// The table in which every token reads as its own name.
    static PromptTable names();
    /// The text with its tokens replaced. "{Cross|Return}" shows that key under keyboard prompts;
    /// braces that hold no token stay as they are.
    std::string expand(std::string_view text) const;
    /// The same, written over `result`, whose room is reused.
    void expand(std::string_view text, std::string& result) const;
};

std::string_view prompt_token(Prompt prompt);

}  // namespace trov
