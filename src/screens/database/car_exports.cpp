#include "screens/database/car_exports.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "data/car_database.h"
#include "disc/disc.h"
#include "disc/mods/mod_wheel.h"
#include "disc/vfs.h"
#include "text/codec.h"

namespace trov {
namespace {

constexpr float kPanelLeft = 246;
constexpr float kPanelButtonsY = 76;
constexpr float kListButtonsY = 23;
constexpr float kGap = 6;

float button_width(std::string_view label, bool touch, float least) {
    return std::max(std::ceil(Ui::text_width(label)) + (touch ? 20.0f : 16.0f), least);
}

}  // namespace

const CarExports::StockWheels& CarExports::stock_wheels(const data::Car& car) {
    // Whether a rim can be sold, and whether the wheels mod holds it, is the mod writers' to tell;
    // until they can, no car offers its wheels.
    return wheels_.try_emplace(car.label).first->second;
}

std::string CarExports::source_name(const App& app) const {
    if (app.disc) {
        const DiscInfo& info = app.disc->info();
        return info.title.empty() ? info.serial : info.title;
    }
    return app.vfs ? app.vfs->disc_key() : "us";
}

std::string CarExports::wheel_maker(const data::Car& car, const text::JisTable* jis) const {
    const text::JisTable* table = jis && !jis->empty() ? jis : nullptr;
    std::string maker = text::game_text_to_utf8(car.maker_name, table);
    if (wheel_brand_key(maker).empty()) {
        maker = text::game_text_to_utf8(car.name, table);
    }
    return maker;
}

std::vector<CarExports::Button> CarExports::panel_buttons(bool touch, bool phone, bool mod_car,
                                                          const StockWheels& wheels) const {
    std::vector<std::pair<std::string, int>> shown;
    if (!mod_car) {
        shown.emplace_back("{Start} Export car", 6);
    }
    if (!wheels.rim.empty()) {
        shown.emplace_back(
            wheels.exported ? "{Select} Remove wheels from shop" : "{Select} Export wheels to shop",
            8);
    }
    std::vector<Button> buttons;
    float x = kPanelLeft;
    for (auto& [label, hit] : shown) {
        const float w = button_width(Ui::expand_prompts(label), touch, 80);
        buttons.push_back({std::move(label), hit, {x, kPanelButtonsY, w, phone ? 20.0f : 15.0f}});
        x += w + kGap;
    }
    return buttons;
}

CarExports::Button CarExports::export_all_button(bool touch, bool phone, float left) const {
    const std::string label = "{R2} Export all";
    const float w = button_width(Ui::expand_prompts(label), touch, 60);
    return {label, 7, {left + kGap, kListButtonsY, w, phone ? 20.0f : 15.0f}};
}

void CarExports::set_status(std::string line, bool error) {
    status_ = std::move(line);
    status_error_ = error;
}

void CarExports::clear_status() {
    status_.clear();
    status_error_ = false;
}

Color CarExports::status_color() const {
    if (status_error_) {
        return colors::kBad;
    }
    return status_.empty() ? colors::kDim : colors::kGood;
}

}  // namespace trov
