#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/bindings/chord.h"

namespace trov {

struct IniDocument;

/// Things a chord can do besides driving the pad.
enum class PadAction : std::uint32_t { NextSong, PreviousSong, RecenterView };

constexpr std::size_t kPadActionCount = 3;

/// The action's bit in a player's `actions_held` and `actions_pressed`.
constexpr std::uint8_t pad_action_bit(PadAction action) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(action));
}

/// The key in the configuration.
std::string_view pad_action_key(PadAction action);
std::string_view pad_action_name(PadAction action);

/// One player's chords for each action.
struct ActionBindings {
    std::array<std::vector<Chord>, kPadActionCount> chords;

    const std::vector<Chord>& of(PadAction action) const;
    /// `replace` drops the action's other chords of the same binding set.
    void bind(PadAction action, const Chord& chord, bool replace);
    void clear(PadAction action, BindingSet set);

    /// `name` is the player's section, such as "player1".
    void load(const IniDocument& doc, const std::string& name);
    void save(IniDocument& doc, const std::string& name) const;
};

}  // namespace trov
