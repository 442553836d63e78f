#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/titles/event_titles.h"

namespace trov {

class App;
class CarTurntable;
class PickerArt;
class Ui;
struct HitList;

namespace data {
class CarDatabase;
struct Car;
struct CarSummary;
}  // namespace data
namespace game {
class ZvMode;
struct RaceSeries;
}  // namespace game

/// What the spec panel reads of the screen for one frame.
struct PanelSources {
    App& app;
    const game::ZvMode& mode;
    const data::CarDatabase& database;
    const game::MenuTitles& titles;
    const std::vector<const game::RaceSeries*>& series;
    PickerArt& art;
    CarTurntable& turntable;
    HitList& hits;
    bool detail_focus = false;
    bool phone = false;
    /// The "Stock wheels" value, and whether it tells of wheels on sale.
    std::string stock_wheels{};
    bool wheels_on_sale = false;
};

/// The car shown, with its list texts.
struct PanelCar {
    const data::Car& car;
    const std::string& name;
    const std::string& maker;
};

/// The right half of the car database screen: the selected car's name, figures and 3D view over
/// four tabs (specifications, power and torque, tune shop parts, the events it may enter), of
/// which one shows at a time in a scrolling box. It keeps the tab, the scroll and, per car, the
/// events it worked out. Main thread only.
class SpecPanel {
public:
    static constexpr int kTabs = 4;

    /// One career series as the Events tab lists it.
    struct SeriesEntry {
        std::string league;
        std::string title;
        std::string reason;  ///< why the car may not enter; empty when it may
        bool allowed = true;
    };

    void render(Ui& ui, PanelSources& sources, const PanelCar& shown);

    int tab() const { return tab_; }
    /// Shows a tab from the top.
    void set_tab(int tab);
    /// Steps through the tabs, round.
    void step_tab(int step);
    float scroll() const { return detail_scroll_; }
    void reset_scroll() { detail_scroll_ = 0; }
    void scroll_by(float units);
    void begin_drag() { drag_scroll_ = detail_scroll_; }
    void drag_to(float dy);

    /// The series a car may enter as sold, worked out once per car.
    const std::vector<SeriesEntry>& entries(const PanelSources& sources, const data::Car& car);

private:
    float max_scroll() const;
    void render_header(Ui& ui, PanelSources& sources, const PanelCar& shown,
                       const data::CarSummary& summary);
    void render_tabs(Ui& ui, PanelSources& sources);
    float render_content(Ui& ui, PanelSources& sources, const PanelCar& shown,
                         const data::CarSummary& summary, float top);
    float render_specs(Ui& ui, const PanelSources& sources, const PanelCar& shown,
                       const data::CarSummary& summary, float top) const;
    float render_curve(Ui& ui, const PanelSources& sources, const data::Car& car, float top) const;
    float render_parts(Ui& ui, const PanelSources& sources, const data::Car& car, float top) const;
    float render_events(Ui& ui, const PanelSources& sources, const data::Car& car, float top);

    int tab_ = 0;
    float detail_scroll_ = 0;
    float detail_height_ = 0;
    float drag_scroll_ = 0;
    std::map<std::string, std::vector<SeriesEntry>, std::less<>> events_;
};

}  // namespace trov
