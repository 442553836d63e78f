#pragma once

#include <string>
#include <vector>

#include "screens/quick_race/launch/quick_launch.h"
#include "screens/quick_race/pages/page_command.h"
#include "screens/quick_race/panels/pointer_pick.h"

namespace trov {

class App;
class Catalogue;
class CarPicker;
class Ui;
struct IniDocument;
struct PageTools;
struct QuickEvent;
struct QuickScript;

/// The setup page of one disc event: the player's car and paint, the gearbox, and for a single
/// race its difficulty and course. It owns those choices, which carry over from event to event,
/// and hands back the choice a race is started with. Main thread only.
class EventSetupPage {
public:
    enum Row { car_row = 0, paint_row, transmission_row, level_row, course_row, start_row };

    EventSetupPage(const Catalogue& catalogue, const CarPicker& picker)
        : catalogue_(catalogue), picker_(picker) {}

    /// The keys `car`, `paint`, `gearbox`, `level` and `course` of the section `quickrace`.
    void read_remembered(const IniDocument& ini);
    void remember(IniDocument& ini) const;
    /// The script's car, level, course and gearbox.
    void apply_script(const QuickScript& run);
    /// Opens the page on `event` as the script asks: its own car or the script's, and a paint.
    void open_by_script(const QuickEvent& event, const QuickScript& run);
    /// Opens the page on `event` with the cursor on "Start race".
    void open(const QuickEvent& event);
    /// The car of the event, or a default one, when the player has not chosen any.
    void default_car(const QuickEvent& event);
    /// The car picker's choice.
    void choose_car(int car, int paint);

    std::vector<Row> rows(const QuickEvent* event) const;
    std::string event_code(const QuickEvent* event) const;
    std::string event_course(const QuickEvent* event) const;
    std::vector<std::string> arcade_courses(const QuickEvent* event) const;
    quick_launch::EventChoice choice(const QuickEvent& event) const;
    /// What Cross on the car row asks for: the car picker on the car shown.
    PageCommand car_choice() const;

    int car() const { return car_; }
    int paint() const { return paint_; }
    bool own_car() const { return own_car_; }
    bool manual() const { return manual_; }

    PageCommand input(App& app, const QuickEvent* event);
    /// A step or Cross on the selected row.
    PageCommand activate(App& app, const QuickEvent* event, int step, bool cross);
    PointerPick pointer_pick(const HitList::Hit& hit, const PointerInput::Action& action);
    void render(App& app, Ui& ui, const QuickEvent* event, const PageTools& tools,
                const std::string& last_result) const;

private:
    PageCommand action(App& app, const QuickEvent* event, Row row, int step, bool cross);
    void step_car(const QuickEvent* event, int step);
    void step_disc_car(int step);
    int paint_count(App& app) const;
    void render_car(App& app, Ui& ui, const QuickEvent* event, const PageTools& tools) const;
    void render_row(App& app, Ui& ui, const QuickEvent* event, Row row, int index,
                    const PageTools& tools) const;
    std::string row_value(App& app, Ui& ui, const QuickEvent* event, Row row, float y,
                          const PageTools& tools, float& offset) const;

    const Catalogue& catalogue_;
    const CarPicker& picker_;
    int cursor_ = 0;
    int car_ = -1;
    int paint_ = 0;
    int level_ = 1;
    bool own_car_ = true;
    bool manual_ = false;
    std::string course_;
};

}  // namespace trov
