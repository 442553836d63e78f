#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// The save editor: a private copy of one career save, changed page by page and written back
/// only when the player saves it.
namespace trov::save_editor {

/// One row of a save editor page. Pages make their rows afresh at every build, so a row's
/// callbacks act on the save as it was when the row was made.
struct Row {
    enum class Kind : std::uint8_t { heading, info, choice, slider, number, action };

    Kind kind = Kind::info;
    std::string label;
    std::string help;  ///< the status lines while the row is selected
    std::string value;
    float fraction = 0;  ///< slider rows: 0..1
    bool enabled = true;
    bool accent = false;  ///< an action row's value in the accent colour
    bool chip = false;    ///< a paint chip before a choice or number row's value
    std::uint32_t chip_color = 0;

    std::function<void(int step)> change;
    std::function<void(float position)> drag;
    std::function<void()> activate;

    /// Choice, slider, number and action rows hold the selection, disabled or not.
    bool selectable() const { return kind >= Kind::choice; }
};

}  // namespace trov::save_editor
