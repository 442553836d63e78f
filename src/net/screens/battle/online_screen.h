#pragma once

#include <memory>
#include <string>

#include "app/screen.h"
#include "data/database/car_database.h"
#include "net/screens/battle/app_link.h"
#include "net/screens/battle/disc_physics.h"
#include "net/screens/battle/download_prompts.h"
#include "net/screens/battle/lobby_view.h"
#include "net/screens/battle/online_pages.h"
#include "net/screens/battle/script_runner.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/online/cars/car_choice.h"
#include "net/screens/online/cars/downloads.h"
#include "net/screens/online/online_script.h"
#include "net/screens/online/pages/cpu_lineup.h"
#include "net/screens/online/pages/rule_pages.h"
#include "net/screens/online/pages/side_page_command.h"
#include "net/screens/online/pages/tune_page.h"
#include "net/screens/online/rows/lobby_rows.h"
#include "net/screens/online/rules/grid_sizes.h"
#include "screens/pickers/car/car_picker.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/course/course_picker.h"
#include "screens/pickers/picker_art.h"

namespace trov {

/// The online battle screen: the lobby with the game brought to it. It owns its own car database
/// (with mods), the pickers and the parts that make up the lobby's rows and side pages: the car
/// choice, the rows and checks, the car rules, the CPU lineup, the car settings and the
/// downloads. Its way to the application, what the lobby shows of the game and the download
/// questions are parts of their own that the lobby asks directly; the screen's own class runs
/// the first frame, routes the side pages and the session's events (as the lobby's session hooks
/// and side pages), and carries out what the parts hand back. It holds no session: every session
/// call goes to the process's one. Main thread only.
class OnlineScreen final : public Screen,
                           public OnlineLobby,
                           public lobby::SessionHooks,
                           public lobby::SidePages {
public:
    using enum OnlinePages::Page;

    OnlineScreen();
    ~OnlineScreen() override;

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    TouchLayout touch_layout() const override;
    bool clickable(float x, float y) const override;
    bool presence(App& app, PresenceText& text) override;

protected:
    void session_opened(bool hosting) override;
    void side_frame() override;
    void run_script() override;
    void on_session_event(const net::Event& event) override;
    bool start_race(const net::Event& event) override;
    void open_course_page() override;
    void settings_changed() override;
    void row_action(std::int32_t value, int step, bool press) override;
    std::string start_problem() override;
    void side_page_update(MenuInput& input) override;
    void side_page_render(Ui& ui) override;
    std::uint32_t side_page_clickable(float x, float y) override;
    bool side_page_event(const SDL_Event& event) override;
    void close_side_page() override;
    void remember_side(IniDocument& ini) override;

private:
    void first_frame(App& app);
    void reload_cars();

    // What the parts hand back.
    void carry(const LobbyRows::Command& command);
    void carry(const SidePageCommand& command);
    /// The side page or picker that a lobby row opens.
    void open_row_page(LobbyRows::Command::Kind kind);
    /// A step of the CPU cars' count, which stays within the room, or the tyre wear switched;
    /// then the host's settings go out.
    void change_settings(const LobbyRows::Command& command);
    void push_settings();
    void announce_car();
    /// With the car picker shown, its groups follow the rules in force.
    void regroup_car_picker();
    void open_car_picker();
    void open_cpu_picker(int opponent);
    void open_script_page();

    // The pickers.
    void car_picker_frame();
    void course_picker_frame();

    OnlineScript script_;
    bool initialised_ = false;
    DiscPhysics disc_;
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
    AppLink app_;
    LobbyView view_;
    DownloadPrompts prompts_;
    ScriptRunner script_runner_;
};

std::unique_ptr<Screen> make_online_lobby_screen();

}  // namespace trov
