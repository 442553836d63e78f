#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The groups of rules behind the career's widget texts, each asked in turn by `widget_text`
// with what every rule reads: the page, the element and its widget name, the career, and the
// cars the rules speak of. Main thread only.

namespace trov::menu {
struct Element;
}

namespace trov::game {
class ZvMode;
class ZvModeSession;
struct GarageCar;
struct ZvData;
}  // namespace trov::game

namespace trov::game::zv_menu {

using Text = std::optional<std::string>;

struct TextAsk {
    const std::string& page;
    const menu::Element& element;
    std::string_view widget;
    const ZvModeSession& session;
    const ZvMode& mode;
    const ZvData& data;
    const GarageCar* ride = nullptr;   ///< the ridden car
    const GarageCar* shown = nullptr;  ///< the garage car the garage pages show
    bool miles = false;                ///< distances and speeds in miles

    /// A garage page with a garage car to show.
    bool garage_car_page() const;
};

Text setup_texts(const TextAsk& ask);
Text name_entry_text(const TextAsk& ask);
Text prize_money_text(const TextAsk& ask);
Text standing_text(const TextAsk& ask);
Text money_and_day_text(const TextAsk& ask);
Text car_name_text(const TextAsk& ask);
Text price_text(const TextAsk& ask);
Text power_text(const TextAsk& ask);
Text colour_text(const TextAsk& ask);
Text license_test_text(const TextAsk& ask);
Text entered_event_text(const TextAsk& ask);
Text status_text(const TextAsk& ask);
Text spec_text(const TextAsk& ask);

/// `snprintf` of one number into a 96-byte buffer.
std::string number_text(const char* format, double value);

}  // namespace trov::game::zv_menu
