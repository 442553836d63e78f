#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/ui/input/pointer_input.h"
#include "app/ui/text_keyboard.h"
#include "screens/pickers/course/lobby_course.h"
#include "screens/quick_race/catalogue/custom_races.h"
#include "screens/quick_race/launch/quick_launch.h"
#include "screens/quick_race/pages/page_command.h"
#include "screens/quick_race/panels/pointer_pick.h"
#include "screens/race_setup/opponent_grid.h"

union SDL_Event;

namespace trov {

class App;
class CarPicker;
class Catalogue;
class PickerArt;
class Ui;
struct PageTools;
struct QuickScript;

/// One row of the custom race page and where it lies on the canvas.
struct CustomRow {
    enum Kind { course = 0, laps, transmission, catch_up, grid_order, grid, save, remove, start };
    int kind = 0;
    int arg = -1;  ///< the grid's own row for `grid` rows
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

/// The custom race page: the course, laps, gearbox, catch-up and grid order on the left, the CPU
/// lineup on the right, and the buttons that save, delete and start the race. It owns the race
/// being edited, its lineup, the scroll of the lineup and the naming of a saved race; the saved
/// race open on it, if any, is `open_section`. Main thread only.
class CustomRacePage {
public:
    CustomRacePage(const Catalogue& catalogue, PickerArt& art, CarPicker& picker)
        : catalogue_(catalogue), art_(art), picker_(picker) {}

    /// Binds the lineup to the catalogue's cars; `courses` are those a custom race may take.
    void attach(std::vector<LobbyCourse> courses, bool power_unit_flag);
    const std::vector<LobbyCourse>& courses() const { return courses_; }
    int course_index() const;
    bool dirt() const;

    /// The race and lineup of a configuration section.
    void read(const IniDocument& ini, const std::string& section);
    void write(IniDocument& ini, const std::string& section) const;
    /// Gives the race a course, a car, opponents and the course's room.
    void defaults(App& app);
    /// The disc event the custom race is run as.
    std::string event_code() const;

    /// Opens the race of `section` (empty: the current one) with the cursor on "Start race".
    void open(App& app, const std::string& section, const std::string& name);
    /// The section that was open, which the list selects again; the page forgets it.
    std::string close();
    /// After a save under `name` into `section`, the page edits that saved race.
    void saved_as(const std::string& section, const std::string& name);
    const std::string& open_section() const { return open_section_; }
    const std::string& open_name() const { return open_name_; }

    void apply_script(App& app, const QuickScript& run);
    void choose_course(App& app, int index);
    /// The car picker's choice for `target`: -2 the player's car, else an opponent.
    void choose_car(int target, int car, int paint);
    /// Keeps the lineup's fastest-first order up to date; cheap while nothing changed.
    void refresh_grid_order(App& app);
    /// The race as it starts: the lineup in start order, each opponent logged.
    quick_launch::CustomChoice choice(App& app);

    PageCommand input(App& app);
    PageCommand activate(App& app, int step, bool cross);
    PointerPick pointer_pick(const HitList::Hit& hit, const PointerInput::Action& action);
    void pointer_scroll(const PointerInput::Action& action);

    bool naming() const { return naming_; }
    bool keyboard_open() const { return keyboard_.is_open(); }
    bool keyboard_clickable(float x, float y) const { return keyboard_.clickable(x, y); }
    /// An SDL event while naming; `save` with the name once it is accepted.
    PageCommand naming_event(App& app, const SDL_Event& event);
    /// The on-screen keyboard of the naming, once a frame.
    PageCommand naming_keyboard(App& app);

    void render(App& app, Ui& ui, const PageTools& tools, const std::string& last_result);

private:
    std::vector<CustomRow> rows() const;
    PageCommand action(App& app, const CustomRow& row, int step, bool cross);
    PageCommand grid_action(const CustomRow& row, int step, bool cross);
    PageCommand remove_action(App& app);
    void set_course(App& app, const std::string& course);
    int course_room(App& app, const std::string& course);
    float grid_content() const;
    void clamp_grid_scroll();
    void keep_in_view(const CustomRow& row);
    void start_naming(App& app);
    std::string default_name() const;
    PageCommand end_naming(App& app, bool accept);

    void render_row(App& app, Ui& ui, const CustomRow& row, int index,
                    const PageTools& tools) const;
    void render_setting(Ui& ui, const CustomRow& row, int index, const PageTools& tools) const;
    void render_car(App& app, Ui& ui, const PageTools& tools, const std::string& last_result);
    CustomRow focused(const std::vector<CustomRow>& shown) const;
    std::string hint() const;
    void render_naming(Ui& ui);

    const Catalogue& catalogue_;
    PickerArt& art_;
    CarPicker& picker_;
    std::vector<LobbyCourse> courses_;
    bool power_unit_flag_ = false;
    CustomRace race_;
    OpponentGrid grid_;
    std::map<std::string, int> course_room_;
    std::string grid_order_key_;
    std::string open_section_;
    std::string open_name_;
    int cursor_ = 0;
    bool delete_armed_ = false;
    float grid_scroll_ = 0;
    float grid_drag_start_ = 0;
    bool grid_dragging_ = false;
    bool naming_ = false;
    std::string name_text_;
    TextKeyboard keyboard_;
    PointerInput keyboard_pointer_;
};

}  // namespace trov
