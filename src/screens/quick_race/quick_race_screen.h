#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "app/screen.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/text_keyboard.h"
#include "screens/pickers/car_picker.h"
#include "screens/pickers/car_turntable.h"
#include "screens/pickers/course_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/quick_race/catalogue.h"
#include "screens/quick_race/custom_races.h"
#include "screens/quick_race/quick_script.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov::menu::flow {
struct GameRequest;
}

namespace trov {

/// Any event of the disc with any car, or a custom race against a CPU lineup, as practice: nothing
/// goes into the career. Five pages: the event list, an event's setup, the car picker, the course
/// picker and the custom race. The screen is a thin sequence over its catalogue, its custom races
/// and the pickers; the choices it remembers live in the sections `quickrace` and
/// `quickrace_custom` of the configuration. Main thread only.
class QuickRaceScreen : public Screen {
public:
    enum Page { list_page = 0, setup_page, car_page, course_page, custom_page };
    enum Row { car_row = 0, paint_row, transmission_row, level_row, course_row, start_row };
    enum HitKind { row_hit = 0, minus_hit, plus_hit, button_hit, footer_hit };

    struct ListRow {
        std::int64_t group = -1;  ///< -1 the custom races, else the category
        int event = -1;
        int custom = -1;  ///< 0 the current custom race, n the n-th saved one
        bool heading() const { return event < 0 && custom < 0; }
    };

    struct CustomRow {
        enum Kind {
            course = 0,
            laps,
            transmission,
            catch_up,
            grid_order,
            grid,
            save,
            remove,
            start
        };
        int kind = 0;
        int arg = -1;
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
    };

    explicit QuickRaceScreen(QuickScript quick_script);

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool clickable(float x, float y) const override;

private:
    // Start-up and frame (quick_race_screen.cpp).
    void init(App& app);
    void load_cars(App& app);
    void start_custom_races(App& app);
    void read_remembered(App& app);
    void build_rows();
    void remember(App& app);
    void run_script(App& app, const QuickScript& run);
    void run_custom_script(App& app, const QuickScript& run);
    void run_event_script(App& app, const QuickScript& run);
    void scroll_list();

    // The selected event (quick_race_events.cpp).
    const QuickEvent* selected_event() const;
    void select_event(const std::string& id);
    std::string event_code() const;
    std::string event_course() const;
    std::vector<std::string> arcade_courses() const;
    void default_car();
    std::string skill_event(int skill, const std::string& car) const;
    std::string car_note(int car) const;
    std::string skill_facts(int skill, const std::string& label) const;
    std::string car_key(int car) const;
    CarFactsOf facts_function();

    // Starting races (quick_race_launch.cpp).
    void start_race(App& app);
    void start_custom(App& app);
    void launch(App& app, const menu::flow::GameRequest& request);

    // Custom races (quick_race_custom.cpp).
    void read_custom(const IniDocument& ini, const std::string& section);
    void write_custom(IniDocument& ini, const std::string& section) const;
    void custom_defaults(App& app);
    std::string custom_event() const;
    int grid_car(const std::string& name) const;
    int course_room_of(App& app, const std::string& course);
    void set_custom_course(App& app, const std::string& course);
    void read_saved(App& app);
    void save_race(App& app, const std::string& name);
    void delete_race(App& app);
    void refresh_list(App& app, const std::string& section);
    void open_custom(App& app);
    std::vector<CustomRow> custom_rows() const;
    void custom_action(App& app, const CustomRow& row, int step, bool cross);
    void start_naming(App& app);
    std::string default_race_name() const;
    void open_car_page(App& app, int target, int car_index, int car_paint);
    float grid_content() const;
    void clamp_grid_scroll();
    void refresh_grid_order(App& app);

    // Input (quick_race_input.cpp).
    std::vector<Row> setup_rows() const;
    void setup_action(App& app, Row row, int step, bool cross);
    void step_car(int step);
    void choose_row(App& app);
    void go_back(App& app);
    void end_naming(App& app, bool accept);
    void pointer_actions(App& app);
    void pointer_scroll(const PointerInput::Action& action);
    void pointer_hit(App& app, const PointerInput::Action& action);
    void activate(App& app, int step, bool cross);
    void page_input(App& app);
    void list_input(App& app);
    void setup_input(App& app);
    void car_picker_input(App& app);
    void course_picker_input(App& app);
    void custom_input(App& app);
    void naming_event(App& app, const SDL_Event& event);
    int menu_step(const App& app) const;

    // Drawing (quick_race_drawing.cpp, quick_race_panels.cpp).
    void render_error(Ui& ui);
    void render_list(App& app, Ui& ui);
    void render_info(App& app, Ui& ui, bool from_list);
    void render_custom_info(App& app, Ui& ui, const CustomSummary& summary);
    void render_setup(App& app, Ui& ui);
    void render_setup_row(App& app, Ui& ui, Row row, int index);
    void render_custom(App& app, Ui& ui);
    void render_custom_row(App& app, Ui& ui, const CustomRow& row, int index);
    void render_custom_car(App& app, Ui& ui);
    std::string custom_hint() const;
    void render_naming(Ui& ui);
    void course_art(App& app, Ui& ui, const std::string& course, const SDL_FRect& rect);

    QuickScript script_;
    bool initialised_ = false;
    bool awaiting_result_ = false;
    std::string error_;
    std::string last_result_;
    Catalogue catalogue_;
    std::vector<ListRow> rows_;
    int page_ = list_page;
    int list_cursor_ = 0;
    int list_scroll_ = 0;
    int setup_cursor_ = 0;
    int car_ = -1;
    int paint_ = 0;
    int level_ = 1;
    std::string grid_order_key_;
    bool power_unit_flag_ = false;
    bool own_car_ = true;
    bool manual_ = false;
    std::string course_;
    bool custom_available_ = false;
    CustomRace custom_;
    OpponentGrid grid_;
    std::vector<LobbyCourse> courses_;
    std::map<std::string, int> course_opponents_;
    int custom_cursor_ = 0;
    int picker_target_ = -1;
    CustomSummary current_summary_;
    std::vector<CustomSummary> saved_;
    std::string open_section_;
    std::string open_name_;
    bool delete_armed_ = false;
    bool naming_ = false;
    std::string name_text_;
    TextKeyboard keyboard_;
    PointerInput keyboard_pointer_;
    PointerInput pointer_;
    HitList hits_;
    bool list_dragging_ = false;
    int list_drag_start_ = 0;
    float grid_scroll_ = 0;
    float grid_drag_start_ = 0;
    bool grid_dragging_ = false;
    PickerArt art_;
    CarPicker car_picker_;
    CoursePicker course_picker_;
    CarTurntable turntable_;
};

}  // namespace trov
