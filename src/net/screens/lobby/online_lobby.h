#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/text_keyboard.h"
#include "net/relay/relay_codec.h"
#include "net/screens/lobby/lobby_look.h"
#include "net/screens/lobby/lobby_row.h"
#include "net/session/lobby_types.h"
#include "screens/pickers/lobby_course.h"

struct SDL_Window;
union SDL_Event;

namespace trov {

struct IniDocument;
class Ui;

namespace net {
class Session;
}

/// Everything a player does before an online race: meeting other players (by code through a relay
/// server, or by address), the roster, the host's race rules, readiness, removing players and the
/// start. It drives a session it does not own (the process's one by default) and keeps its choices
/// in the configuration's [online] section.
///
/// A mixin: the online screen derives from it and supplies, through the hooks, what is particular
/// to the game. Main thread only; the session's receive thread stays behind the session.
class OnlineLobby {
public:
    enum class Edit { address, name, code, server };
    enum class After { nothing, join_code, join_address };
    /// The kinds of lobby-page rows, in the order `rows()` lists them.
    enum class Slot { roster, roster_rows, course, laps, ghost, rule_rows, car_rows, ready, kick };

    struct Row {
        Slot slot = Slot::roster;
        std::int32_t value = 0;
    };
    struct Layout {
        std::vector<std::int32_t> roster;  ///< rows in the roster panel
        std::vector<std::int32_t> rules;   ///< rows under the race rules
        std::vector<std::int32_t> car;     ///< rows in the player's car panel
    };
    struct DiscordJoin {
        std::string server;
        std::string code;
    };

    /// Hit kinds of the lobby's own drawing.
    enum HitKind : int {
        hit_row = 0,
        hit_left = 1,
        hit_right = 2,
        hit_footer = 3,
        hit_code = 4,
        hit_join = 5,
        hit_stay = 6,
    };

    /// The start page's own rows; the screen's rows follow the relay server's.
    enum StartRow : int {
        start_create = 0,
        start_join_code = 1,
        start_host = 2,
        start_join_address = 3,
        start_name = 4,
        start_server = 5,
        start_screen_rows = 6,
    };

    static constexpr std::array<std::uint16_t, 6> kGhostSteps{0, 80, 100, 150, 200, 300};

    static constexpr MenuTint kBlue{color_word(0xFF774118), color_word(0xFFF2A35E)};
    static constexpr MenuTint kRed{color_word(0xFF2E2269), color_word(0xFF7D70F1)};
    static constexpr MenuTint kGreen{color_word(0xFF394C17), color_word(0xFF97D365)};
    static constexpr MenuTint kMuted{color_word(0xFF3D2B20), color_word(0xFF96755E)};
    static constexpr Color kLobbyBorder = color_word(0xFF755137);

    /// How `draw_row` tints a row.
    struct LobbyRowLook {
        MenuTint tint;
        std::optional<MenuTint> box;  ///< the label sits in a box of this tint
        bool plus_minus = false;      ///< "-" and "+" in place of "<" and ">"
    };
    /// One row to draw; y is the line of its text.
    struct DrawnRow {
        int index = 0;
        float y = 0;
        bool selected = false;
        std::string label;
        std::string value;
        bool enabled = true;
        bool adjustable = false;
        float value_x = 0;
        float right = 0;
        float extra_width = 0;
        std::string suffix;
        Color suffix_color{};
        float left = 0;
        LobbyRowLook look;
    };

    explicit OnlineLobby(net::Session& session);
    virtual ~OnlineLobby();
    OnlineLobby(const OnlineLobby&) = delete;
    OnlineLobby& operator=(const OnlineLobby&) = delete;

    void load_lobby_config(const std::string& default_course);
    void remember();
    void lobby_update(MenuInput& input);
    void lobby_render(Ui& ui);
    void lobby_event(MenuInput& input, const SDL_Event& event);
    bool lobby_clickable(float x, float y);
    bool session_event(const net::Event& event);

    void create();
    void host();
    void join_code();
    void join();
    void join_through(const std::string& server, const std::string& code);
    void leave();
    void start_action(int row, bool alt);
    void lobby_action(int row, int step, bool press);

    void begin_edit(Edit edit, After after);
    void end_edit(MenuInput& input, bool keep);
    std::string& edit_target();
    int edit_row() const;
    void edit_pointer(MenuInput& input);

    void to_lobby(int start_row, bool hosting);
    void to_start();
    void open_page(int page);
    void back_to_lobby();
    void back_to_lobby(std::int32_t value);
    void begin_race();

    std::vector<Row> rows();
    int row_of(Slot slot, std::int32_t value);
    int roster_rows(const net::Session& lobby);
    void clamp_roster_scroll();
    int find_course(const std::string& id, int fallback) const;
    std::string course_label() const;
    void copy_code();
    void open_launch_session();
    void announce_session();
    void discord_frame();
    void update_discord_prompt(MenuInput& input);

    void render_start(Ui& ui);
    void render_lobby(Ui& ui, const net::Session& lobby);
    void render_roster(Ui& ui, const net::Session& lobby);
    void render_discord_prompt(Ui& ui);
    void draw_row(Ui& ui, const DrawnRow& row);
    /// A side page's header and a panel, in the lobby's look.
    static void themed_header(Ui& ui, std::string_view title, std::string_view hint,
                              const MenuTint& tint);
    static void lobby_panel(Ui& ui, const UiRect& rect, const MenuTint& tint);

    /// The number of rows of the start page.
    int start_row_count();
    /// The code of the open session as the code box shows it, unformatted.
    std::string session_code() const;

protected:
    // Hooks. The pure ones have no default; the others' defaults are what runs unless the screen
    // replaces them.
    virtual IniDocument& config() = 0;
    virtual void save_config() = 0;
    virtual SDL_Window* window() = 0;
    virtual bool game_keyboard() = 0;
    virtual void leave_screen() = 0;
    virtual bool update_required() { return false; }
    virtual std::string update_text() { return "Update required to play online"; }
    virtual void open_update_dialog() {}
    virtual void note_update_required(const net::UpdateRequired&) {}
    virtual std::string start_hint() { return {}; }
    virtual std::vector<LobbyRow> start_rows() { return {}; }
    virtual void start_row_action(std::int32_t, int) {}
    virtual std::int32_t default_port() { return 47630; }
    virtual std::string default_server() { return {}; }
    virtual std::string suggested_server() { return {}; }
    virtual std::string default_name() { return "Player"; }
    virtual void name_changed(const std::string&) {}
    virtual std::string join_address(const std::string& typed) { return typed; }
    virtual std::string roster_label() { return {}; }
    virtual std::int32_t roster_paint() { return 0; }
    virtual bool open_host(std::uint16_t port, std::string* error);
    virtual void session_opened(bool) {}
    virtual void poll_session();
    virtual void side_frame() {}
    virtual void run_script() {}
    virtual void on_session_event(const net::Event&) {}
    virtual bool start_race(const net::Event&) { return false; }
    virtual void back_from_race();
    virtual void open_course_page() {}
    virtual void settings_changed() {}
    virtual std::string shown_course();
    virtual std::int32_t shown_laps();
    virtual std::int32_t shown_ghost_ms() { return ghost_ms; }
    virtual Layout lobby_layout() = 0;
    virtual LobbyRow lobby_row(std::int32_t value) = 0;
    virtual void row_action(std::int32_t value, int step, bool press) = 0;
    virtual void draw_row_extra(Ui&, std::int32_t, float, float, bool) {}
    virtual std::string car_warning() { return {}; }
    virtual void draw_course_card(Ui&, const std::string&, const UiRect&) {}
    virtual std::string car_card_name() { return {}; }
    virtual void draw_car_card(Ui&, const UiRect&) {}
    virtual RosterCar roster_car(const net::Player& player);
    virtual std::string roster_extra_title() { return {}; }
    virtual std::int32_t roster_extra_count() { return 0; }
    virtual std::vector<RosterExtra> roster_extras(int, int) { return {}; }
    virtual bool my_ready();
    virtual void set_my_ready(bool ready);
    virtual bool player_ready(const net::Player& player) { return player.ready; }
    virtual bool everyone_ready();
    virtual bool in_lobby();
    virtual void start();
    virtual std::string start_problem() { return {}; }
    virtual std::string ready_problem() { return {}; }
    virtual std::string remote_problem() { return {}; }
    virtual void side_page_update(MenuInput&) {}
    virtual void side_page_render(Ui&) {}
    virtual std::uint32_t side_page_clickable(float, float) { return 0; }
    virtual bool side_page_event(const SDL_Event&) { return false; }
    virtual void close_side_page() {}
    virtual bool modal_open() { return false; }
    virtual void modal_update(MenuInput&) {}
    virtual void modal_render(Ui&) {}
    virtual bool overlay_busy() { return false; }
    virtual void render_overlay(Ui&) {}
    virtual void remember_side(IniDocument&) {}
    virtual std::optional<std::string> take_discord_join() { return std::nullopt; }

    net::Session& session() const { return session_; }
    void set_status(std::string text, bool error);

public:
    // State. Pages: 0 the start page, 1 the lobby, 2 and up the screen's side pages.
    int page = 0;
    PointerInput pointer;
    HitList hits;
    std::vector<LobbyCourse> courses;
    int course = 0;
    int laps = 2;
    std::uint16_t ghost_ms = 150;
    std::string name;
    std::string address;
    std::string server;
    std::string code;
    std::uint16_t port = 47630;
    float drag_anchor = -1;
    int selected = 0;
    int start_row = 0;
    Edit edit = Edit::address;
    After after = After::nothing;
    bool editing = false;
    std::string edit_backup;
    TextKeyboard keyboard;
    float roster_scroll = 0;
    int kick_index = 0;
    bool kick_armed = false;
    bool race_started = false;
    SDL_Window* text_window = nullptr;
    std::string status;
    bool status_error = false;
    bool announce = false;
    std::optional<DiscordJoin> discord_join;

private:
    void open_failed(const std::string& prefix, const std::string& error);
    void opened(bool hosting, int row, std::string text);
    void back_to_start();
    bool note_notice();
    void readiness_checks();
    void start_press();
    void kick_row(int step, bool press);
    void ghost_step(int step);
    void start_page_input(MenuInput& input);
    bool start_pointer(MenuInput& input);
    void lobby_page_input(MenuInput& input);
    bool lobby_pointer(MenuInput& input);
    bool lobby_hit(const PointerInput::Action& action, const HitList::Hit& hit);
    void close_to_start();
    void edit_frame(MenuInput& input);
    std::vector<const net::Player*> removable() const;
    float arrow_button(Ui& ui, const DrawnRow& row, float x, bool right, Color glyph);
    void card_frame(Ui& ui, const UiRect& rect, std::string_view caption, std::string_view text,
                    int row, bool clickable, const MenuTint& tint);
    void lobby_header(Ui& ui, const net::Session& lobby);
    void lobby_panels(Ui& ui, const net::Session& lobby);
    void lobby_cards(Ui& ui, const net::Session& lobby);
    void lobby_rows(Ui& ui, const net::Session& lobby);
    LobbyRow fixed_row(const Row& row, const net::Session& lobby);
    std::string removal_hint(const net::Session& lobby);
    std::string shown_course_name(const net::Session& lobby);
    void lobby_footer(Ui& ui, const net::Session& lobby);
    /// Where the lobby page's panels lie this frame.
    struct PanelPlaces {
        UiRect rules;
        UiRect car;
        UiRect session;
    };
    PanelPlaces panel_places(const net::Session& lobby);

    net::Session& session_;
    /// The relay server the open session was reached through; only its notices count.
    std::string opened_server_;
};

}  // namespace trov
