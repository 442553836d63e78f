#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "input/bindings/pad_target.h"

/// The settings screen: eight pages of rows that each change one setting in its owner at once.
namespace trov::settings {

/// One row of a settings page. A page makes its rows afresh at every build, so a row's callbacks
/// act on the state that was shown when it was made; they capture by value what they need and
/// never a row.
struct Row {
    enum class Kind : std::uint8_t {
        Toggle,
        Choice,
        Slider,
        Action,
        Info,
        Heading,
        Preview,
        Binding
    };

    Kind kind = Kind::Info;
    std::string label;
    std::string help;
    /// The value column; for binding rows the controller column.
    std::string value;
    bool on = false;     ///< toggle rows
    float fraction = 0;  ///< slider rows: 0 at the minimum, 1 at the maximum
    /// False: drawn grey and deaf to every input.
    bool enabled = true;
    /// Drawn grey, and an action without its ">", but it still takes input.
    bool dimmed = false;
    /// A "RESTART" tag follows the label.
    bool restart = false;
    /// A heading above binding rows that also names their two columns.
    bool columns = false;
    /// An action drawn as a name box.
    bool rename = false;

    std::function<void(int step)> on_change;
    std::function<void(float fraction)> on_fraction;
    std::function<void()> on_activate;
    std::function<void()> on_secondary;

    // Binding rows.
    int player = 0;
    bool race = false;
    PadTarget target;
    int action = -1;     ///< the extra action whose chords the row lists; -1 for a pad target
    std::string value2;  ///< the keyboard column
    std::function<void()> on_add;
    std::function<void()> on_clear;

    /// Rows that the selection can land on.
    bool selectable() const {
        return kind != Kind::Info && kind != Kind::Heading && kind != Kind::Preview;
    }
};

/// A 0..1 value as a whole percentage: 0.35 gives "35%".
std::string percent(float value);

}  // namespace trov::settings
