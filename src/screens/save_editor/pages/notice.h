#pragma once

#include <string>

namespace trov::save_editor {

/// How long a status message stays.
inline constexpr double kNoticeSeconds = 3;

/// A status message shown for a while in place of the selected row's help.
struct Notice {
    std::string message;
    double message_time = 0;  ///< seconds left

    void show(std::string text) {
        message = std::move(text);
        message_time = kNoticeSeconds;
    }
    void tick(double dt) { message_time -= dt; }
    bool showing() const { return message_time > 0; }
};

}  // namespace trov::save_editor
