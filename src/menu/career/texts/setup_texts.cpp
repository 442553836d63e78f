/*
 * Answers a setting page's widget from two cars: the real one and the working copy that is being
 * edited. setup_texts tries the setting values first and the rows of fitted parts last; that order
 * matters, since the Vexlin tyre widgets also begin with "parts_". Fetching the cars makes the
 * working copy if the session has none, so merely asking for a text can create it.
 */
#include <algorithm>

#include "core/ee/float.h"
#include "core/text/strings.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/setup/setting_texts.h"
#include "game/setup/slider_edit.h"
#include "game/vexlin/vexlin_cars.h"
#include "menu/career/session_cars.h"
#include "menu/career/texts/widget_text_parts.h"
#include "menu/career/zv_mode_session.h"
#include "sim/build/convert/car_build.h"
#include "sim/spec/equipment.h"

// The setting pages' texts: the Vexlin tyres, the top gear's top speed, the setting values and
// the edited car's power, then the names of the fitted parts.

namespace trov::game::zv_menu {
namespace {

constexpr ee::F kKmhPerMetrePerSecond = ee::bits(0x40666666);  // 3.6
constexpr ee::F kMilesPerKilometre = ee::bits(0x3F1F136A);     // 0.62139
constexpr ee::F kHundred = ee::bits(0x42C80000);               // 100
constexpr int kTopChartGear = 7;
constexpr std::size_t kTyreEndAt = 10;
constexpr const char* kNoSetting = "----";
constexpr const char* kTyreKeys[] = {"TIRE_SOFT", "TIRE_NORMAL", "TIRE_HARD"};

Text vexlin_tyre_text(const TextAsk& ask, const GarageCar& work) {
    // Position 10 of "parts_tir_r_vexlin" is the letter telling rear from front.
    const bool rear = ask.widget.size() > kTyreEndAt && ask.widget[kTyreEndAt] == 'r';
    const int position = vexlin_tire_position(ask.mode, work, rear);
    const char* key = nullptr;
    // Dirt overrides the fitted tyre; otherwise a position outside 0 to 2 leaves no key and ends
    // in dashes.
    if (ask.session.setting_dirt) {
        key = "TIRE_DIRT";
    } else if (position >= 0 && position <= 2) {
        key = kTyreKeys[position];
    }
    const auto found = key ? ask.data.setting_texts.find(key) : ask.data.setting_texts.end();
    return found != ask.data.setting_texts.end() ? found->second : std::string(kNoSetting);
}

Text top_speed_text(const TextAsk& ask, const GarageCar& work) {
    if (vexlin_cvt(ask.mode, work)) {
        return std::string(kNoSetting);
    }
    // The speed is worked out from the working copy's parts and settings, so it follows edits
    // before they reach the real car.
    const sim::exact::Equipment equipment =
        sim::exact::make_equipment(ask.data, work.code, work.parts, work.settings);
    const sim::exact::GearChart chart = sim::exact::gear_chart(ask.data, equipment);
    // The chart's gear count serves as the index of the top gear, and the clamp keeps it between 0
    // and 7.
    const auto gear =
        static_cast<std::size_t>(std::clamp(static_cast<int>(chart.gears), 0, kTopChartGear));
    ee::F speed = chart.high_speed[gear] * kKmhPerMetrePerSecond;
    if (ask.miles) {
        speed = speed * kMilesPerKilometre;
    }
    const std::int32_t hundredths = ee::to_int(speed * kHundred);
    // The number is split as an integer: 18305 gives "183.05km/h", the padding keeping the zero.
    return strprintf("%d.%02d%s", hundredths / 100, hundredths % 100, ask.miles ? "mph" : "km/h");
}

Text setting_car_text(const TextAsk& ask, const GarageCar& real, const GarageCar& work) {
    if (ask.widget == "parts_tir_f_vexlin" || ask.widget == "parts_tir_r_vexlin") {
        return vexlin_tyre_text(ask, work);
    }
    if (ask.widget == "gear_max_speed") {
        return top_speed_text(ask, work);
    }
    if (Text text = setting_text(ask.data, real, work, ask.widget)) {
        return text;
    }
    if (ask.widget == "car_current_power") {
        return ask.mode.dealer.power_text(ask.mode.dealer.power_ps(work), " ");
    }
    return std::nullopt;
}

Text parts_row_text(const TextAsk& ask) {
    if (ask.widget.rfind("parts_") != 0) {
        return std::nullopt;
    }
    const GarageCar* real = setting_real();
    const GarageCar* work = real ? setting_work() : nullptr;
    bool dirt = false;
    // Here dirt follows from the rules of the event named by setting_arg; with no event or no
    // rules it stays false.
    if (!ask.session.setting_arg.empty()) {
        const std::optional<EventRules> rules = ask.mode.entry.rules(ask.session.setting_arg);
        dirt = rules && rules->dirt;
    }
    return setting_parts_text(ask.mode, work, ask.widget, dirt);
}

}  // namespace

Text setup_texts(const TextAsk& ask) {
    const GarageCar* real = setting_real();
    const GarageCar* work = real ? setting_work() : nullptr;
    if (real && work) {
        if (Text text = setting_car_text(ask, *real, *work)) {
            return text;
        }
    }
    return parts_row_text(ask);
}

}  // namespace trov::game::zv_menu
