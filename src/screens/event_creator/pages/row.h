#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/maths/ui_rect.h"

/// The event creator: the player's own career events, saved as the mod "my_events".
namespace trov::event_creator {

/// One row of an event creator page, made afresh every frame from the edited event. Its
/// functions act on the event as it was when the row was made, within that frame only.
struct Row {
    enum class Kind : std::uint32_t {
        choice = 0,  ///< a label and a value between arrows
        action,      ///< pressed with Cross; without a label an "add" row reading "+ " and value
        button,      ///< a button at `rect`, captioned with the label
        input,       ///< a label and an entry box with the value and the suffix
    };

    Kind kind = Kind::choice;
    std::string key;     ///< input rows: the text entry that shows in this row
    std::string suffix;  ///< input rows: a unit right of the box
    std::string label;
    std::string value;
    std::string hint;  ///< the footer while the row is selected
    UiRect rect;
    std::function<void(int step)> change;  ///< -1/+1, or -10/+10 from L1/R1
    std::function<void()> press;
    bool accent = false;  ///< drawn in the highlight colour
    bool plain = false;   ///< an action row without label and without the "+ "
};

}  // namespace trov::event_creator
