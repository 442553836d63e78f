#pragma once

#include <memory>
#include <string>

#include "app/screen.h"
#include "data/car_database.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/online/car_choice.h"
#include "net/screens/online/downloads.h"
#include "net/screens/online/grid_sizes.h"
#include "net/screens/online/lobby_rows.h"
#include "net/screens/online/online_script.h"
#include "net/screens/online/pages/cpu_lineup.h"
#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/pages/tune_page.h"
#include "screens/pickers/car_picker.h"
#include "screens/pickers/car_turntable.h"
#include "screens/pickers/course_picker.h"
#include "screens/pickers/picker_art.h"

namespace trov {

namespace sim::exact {
struct ProgramData;
}

/// The online battle screen: the lobby with the game brought to it. It owns its own car database
/// (with mods), the pickers and the parts that make up the lobby's rows and side pages: the car
/// choice, the rows and checks, the car rules, the CPU lineup, the car settings and the
/// downloads. The screen's own class routes the lobby's hooks to them and carries out what they
/// hand back. It holds no session: every session call goes to the process's one. Main thread
/// only.
class OnlineScreen final : public Screen, public OnlineLobby {
public:
    /// Side pages, by the lobby's page number.
    enum Page : int {
        car_page = 2,
        course_page = 3,
        rules_page = RulePages::kRulesPage,
        tires_page = RulePages::kTiresPage,
        tune_page = TunePage::kPage,
        cpu_page = 7,
    };

    OnlineScreen();
    ~OnlineScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool clickable(float x, float y) const override;
    bool presence(App& app, PresenceText& text) override;

protected:
    IniDocument& config() override;
    void save_config() override;
    SDL_Window* window() override;
    bool game_keyboard() override;
    void leave_screen() override;
    bool update_required() override;
    std::string update_text() override;
    void open_update_dialog() override;
    void note_update_required(const net::UpdateRequired& notice) override;
    std::string start_hint() override;
    std::vector<LobbyRow> start_rows() override;
    void start_row_action(std::int32_t id, int step) override;
    std::string default_server() override;
    std::string roster_label() override;
    std::int32_t roster_paint() override;
    void session_opened(bool hosting) override;
    void side_frame() override;
    void run_script() override;
    void on_session_event(const net::Event& event) override;
    bool start_race(const net::Event& event) override;
    void open_course_page() override;
    void settings_changed() override;
    std::int32_t shown_ghost_ms() override;
    Layout lobby_layout() override;
    LobbyRow lobby_row(std::int32_t value) override;
    void row_action(std::int32_t value, int step, bool press) override;
    void draw_row_extra(Ui& ui, std::int32_t value, float y, float x, bool adjustable) override;
    std::string car_warning() override;
    void draw_course_card(Ui& ui, const std::string& course, const UiRect& rect) override;
    std::string car_card_name() override;
    void draw_car_card(Ui& ui, const UiRect& rect) override;
    RosterCar roster_car(const net::Player& player) override;
    std::string roster_extra_title() override;
    std::int32_t roster_extra_count() override;
    std::vector<RosterExtra> roster_extras(int first, int end) override;
    std::string start_problem() override;
    std::string ready_problem() override;
    std::string remote_problem() override;
    void side_page_update(MenuInput& input) override;
    void side_page_render(Ui& ui) override;
    std::uint32_t side_page_clickable(float x, float y) override;
    bool side_page_event(const SDL_Event& event) override;
    void close_side_page() override;
    bool modal_open() override;
    void modal_update(MenuInput& input) override;
    void modal_render(Ui& ui) override;
    bool overlay_busy() override;
    void render_overlay(Ui& ui) override;
    void remember_side(IniDocument& ini) override;
    std::optional<std::string> take_discord_join() override;

private:
    // First frame.
    void first_frame(App& app);
    void check_disc(App& app);
    void load_cars(App& app);
    void list_courses(App& app);
    void read_choices(App& app);
    void attach_grids(App& app);
    void apply_script();

    // What the parts read, and what they hand back.
    LobbyRows::Context context();
    CarChoice::Sources sources() const;
    std::optional<std::uint32_t> paint_rgb(const std::string& label, int paint);
    void carry(const LobbyRows::Command& command);
    void push_settings();
    void announce_car();
    void open_car_picker();
    void open_cpu_picker(int opponent);
    void reload_cars();

    // Side pages.
    void car_picker_frame();
    void course_picker_frame();
    void carry(const SidePageCommand& command);

    // The script.
    void open_script_session();
    void script_in_session();
    void open_script_page();

    App* app_ = nullptr;
    bool initialised_ = false;
    std::string disc_problem_;
    std::shared_ptr<const sim::exact::ProgramData> program_;
    OnlineScript script_;
    bool script_started_ = false;
    bool script_loaded_ = false;
    bool code_written_ = false;
    bool page_opened_ = false;
    data::CarDatabase db_;
    PickerArt art_;
    CarTurntable turntable_;
    CarPicker picker_;
    CoursePicker course_picker_;
    CarChoice choice_;
    LobbyRows rows_;
    RulePages rules_;
    CpuLineup cpu_;
    TunePage tune_;
    Downloads downloads_;
    GridSizes grid_sizes_;
    int cpu_slot_ = -1;  ///< the opponent whose car the picker chooses; -1 the player's own
};

std::unique_ptr<Screen> make_online_lobby_screen();

}  // namespace trov
