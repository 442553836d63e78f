#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/color/color.h"
#include "core/maths/ui_rect.h"

namespace trov {

class App;

namespace data {
class CarDatabase;
struct Car;
}  // namespace data
namespace text {
class JisTable;
}

/// The car database screen's exports: disc cars as a mod for the player's other discs, and a
/// car's stock wheels on sale in the career's wheel shop. It keeps the status line of the last
/// action and each car's stock-wheel facts. Main thread only.
class CarExports {
public:
    /// What the wheel shop can do with one car's stock wheels.
    struct StockWheels {
        std::string rim;  ///< the car's model when its rim can be sold as a mod wheel; else empty
        bool exported = false;  ///< the wheels mod already sells this rim
        bool enabled = true;    ///< the wheels mod is on for the open disc
    };

    /// A button of the exports.
    struct Button {
        std::string label;
        int hit = 0;
        UiRect rect;
    };

    /// The car's facts, worked out once until an export or wheel action empties the cache.
    const StockWheels& stock_wheels(const App& app, const data::CarDatabase& database,
                                    const data::Car& car);
    /// The spec panel's "Stock wheels" value, and whether it tells of wheels on sale.
    std::pair<std::string, bool> wheels_text(const StockWheels& wheels,
                                             const std::string& maker) const;

    /// Exports the disc cars among `labels` into the disc's exported-cars mod, then rescans.
    void export_cars(App& app, const data::CarDatabase& database,
                     const std::vector<std::string>& labels);
    /// Puts the car's stock wheels on sale at the wheel shop, or takes them off, then rescans.
    void toggle_wheels(App& app, const data::CarDatabase& database, const data::Car& car,
                       const text::JisTable* jis);
    /// The disc that exports come from: its title, else its serial, else its key.
    std::string source_name(const App& app) const;
    /// The maker that an exported wheel is sold under: the car's maker, else its name.
    std::string wheel_maker(const data::Car& car, const text::JisTable* jis) const;

    /// The buttons over the spec panel, from x 246 at y 76: "Export car" for a disc car, and the
    /// wheel shop's for a car with a sellable rim.
    std::vector<Button> panel_buttons(bool touch, bool phone, bool mod_car,
                                      const StockWheels& wheels) const;
    /// "Export all", beside the order button that ends at `left`.
    Button export_all_button(bool touch, bool phone, float left) const;

    /// The line and whether it reports a failure, both cleared together.
    const std::string& status() const { return status_; }
    bool status_error() const { return status_error_; }
    void set_status(std::string line, bool error);
    void clear_status();
    /// The header's colour for the status line or the car count.
    Color status_color() const;

private:
    std::string status_;
    bool status_error_ = false;
    std::map<std::string, StockWheels, std::less<>> wheels_;
};

}  // namespace trov
