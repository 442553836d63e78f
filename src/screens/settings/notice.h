#pragma once

#include <string>

namespace trov::settings {

/// The status line of the settings screen's footer: a text shown for a few seconds in place of
/// the selected row's help.
struct Notice {
    std::string message;
    double message_time = 0;  ///< seconds left

    void show(std::string text, double seconds) {
        message = std::move(text);
        message_time = seconds;
    }
    void tick(double dt) { message_time -= dt; }
    bool showing() const { return message_time > 0; }
};

/// How long the pages' short notices stay, and the answers of folder and file windows.
inline constexpr double kShortNotice = 4;
inline constexpr double kLongNotice = 6;

}  // namespace trov::settings
