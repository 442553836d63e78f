#pragma once

#include <string>

#include "app/screen.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/course/course_picker.h"
#include "screens/pickers/picker_art.h"
#include "screens/quick_race/catalogue/catalogue.h"
#include "screens/quick_race/catalogue/custom_races.h"
#include "screens/quick_race/launch/last_result.h"
#include "screens/quick_race/launch/quick_script.h"
#include "screens/quick_race/pages/custom_race_page.h"
#include "screens/quick_race/pages/event_list_page.h"
#include "screens/quick_race/pages/event_setup_page.h"
#include "screens/quick_race/pages/page_command.h"

namespace trov::menu::flow {
struct GameRequest;
}

namespace trov {

/// Any event of the disc with any car, or a custom race against a CPU lineup, as practice: nothing
/// goes into the career. Five pages: the event list, an event's setup, the car picker, the course
/// picker and the custom race. The screen is a thin sequence over them: it loads the catalogue,
/// routes input to the page shown, carries out the commands the pages hand back, and keeps the
/// choices in the sections `quickrace` and `quickrace_custom` of the configuration. Main thread
/// only.
class QuickRaceScreen : public Screen {
public:
    enum Page { list_page = 0, setup_page, car_page, course_page, custom_page };

    explicit QuickRaceScreen(QuickScript quick_script);

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool clickable(float x, float y) const override;

private:
    // Start-up (quick_race_screen.cpp).
    void init(App& app);
    void load_cars(App& app);
    void start_custom_races(App& app);
    void read_remembered(App& app);
    void remember(App& app);

    // The test script (quick_race_script.cpp).
    void run_script(App& app, const QuickScript& run);
    void run_custom_script(App& app, const QuickScript& run);
    void run_event_script(App& app, const QuickScript& run);

    // What the pages ask for (quick_race_commands.cpp).
    void carry_out(App& app, const PageCommand& command);
    void choose_row(App& app);
    void go_back(App& app);
    void open_custom(App& app);
    void refresh_list(App& app, const std::string& section);
    void save_race(App& app, const std::string& name);
    void delete_race(App& app);
    void open_car_picker(App& app, const PageCommand& command);
    void open_course_picker(App& app);
    void start_race(App& app);
    void start_custom(App& app);
    void launch(App& app, const menu::flow::GameRequest& request);
    const QuickEvent* selected_event() const { return list_.selected_event(catalogue_); }

    // Input (quick_race_routing.cpp).
    void page_input(App& app);
    void pointer_actions(App& app);
    void pointer_scroll(const PointerInput::Action& action);
    void pointer_hit(App& app, const PointerInput::Action& action);
    void act_on_page(App& app, const PointerPick& pick);
    void car_picker_input(App& app);
    void course_picker_input(App& app);

    // Drawing (quick_race_drawing.cpp).
    void render_error(Ui& ui);
    void render_list(App& app, Ui& ui);

    QuickScript script_;
    bool initialised_ = false;
    std::string error_;
    LastResult last_result_;
    Catalogue catalogue_;
    CustomRaces races_;
    bool custom_available_ = false;
    int page_ = list_page;
    int picker_target_ = -1;
    PointerInput pointer_;
    HitList hits_;
    PickerArt art_;
    CarPicker car_picker_;
    CoursePicker course_picker_;
    CarTurntable turntable_;
    EventListPage list_;
    EventSetupPage setup_{catalogue_, car_picker_};
    CustomRacePage custom_{catalogue_, art_, car_picker_};
};

}  // namespace trov
