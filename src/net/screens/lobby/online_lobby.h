#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "net/relay/relay_codec.h"
#include "net/screens/lobby/pages/invitation.h"
#include "net/screens/lobby/pages/roster_view.h"
#include "net/screens/lobby/parts/field_editor.h"
#include "net/screens/lobby/parts/hooks/game_view.h"
#include "net/screens/lobby/parts/hooks/lobby_host.h"
#include "net/screens/lobby/parts/hooks/lobby_modal.h"
#include "net/screens/lobby/parts/hooks/session_hooks.h"
#include "net/screens/lobby/parts/hooks/side_pages.h"
#include "net/screens/lobby/parts/host_announcement.h"
#include "net/screens/lobby/parts/kick_row.h"
#include "net/screens/lobby/parts/lobby_kinds.h"
#include "net/screens/lobby/parts/lobby_row.h"
#include "net/screens/lobby/parts/race_choice.h"
#include "net/session/session.h"

struct SDL_Window;
union SDL_Event;

namespace trov {

struct IniDocument;
class Ui;

namespace lobby {
struct PageCommand;
struct PageView;
struct StartCommand;
}  // namespace lobby

/// Everything a player does before an online race: meeting other players (by code through a relay
/// server, or by address), the roster, the host's race rules, readiness, removing players and the
/// start. It drives a session it does not own (the process's one by default) and keeps its choices
/// in the configuration's [online] section.
///
/// A thin sequence over its parts: the text fields and their editor, the race the host offers,
/// the roster view, the removal row, a chat application's invitation and the command line's
/// announcement each keep their own state; the lobby routes input and drawing to them and
/// carries out what they hand back.
///
/// A mixin: the online screen derives from it and supplies what is particular to the game: the
/// program around it (`LobbyHost`), what the lobby shows of the game (`GameView`), a question
/// over the pages (`LobbyModal`), what it does as the session goes (`SessionHooks`) and its side
/// pages (`SidePages`). Main thread only; the session's receive thread stays behind the session.
class OnlineLobby {
public:
    using Edit = lobby::Edit;
    using After = lobby::After;
    using Slot = lobby::Slot;
    using Row = lobby::Row;
    using Layout = lobby::Layout;

    static constexpr std::uint16_t kDefaultPort = 47630;
    /// The player's name until one is typed.
    static constexpr const char* kDefaultName = "Player";

    /// What the screen supplies.
    struct Hooks {
        lobby::LobbyHost& host;
        lobby::GameView& view;
        lobby::LobbyModal& modal;
        lobby::SessionHooks& session;
        lobby::SidePages& sides;
    };

    /// The hooks are the screen's and outlive the lobby; they may be handed over before they are
    /// constructed, as long as nothing is called until then.
    OnlineLobby(net::Session& session, const Hooks& hooks);
    /// Closes the session: leaving the online screen always ends it.
    virtual ~OnlineLobby();
    OnlineLobby(const OnlineLobby&) = delete;
    OnlineLobby& operator=(const OnlineLobby&) = delete;

    void load_lobby_config(const std::string& default_course);
    void remember();
    void lobby_update(MenuInput& input);
    void lobby_render(Ui& ui);
    void lobby_event(MenuInput& input, const SDL_Event& event);
    bool lobby_clickable(float x, float y);
    /// Turns one session event into lobby state; false stops draining the queue.
    bool session_event(const net::Event& event);

    void create();
    void host();
    /// With `host_key`, the key an invitation named, which the host must answer under.
    void join_code(const std::string& host_key = {});
    void join();
    /// Joins with a relay server and code from outside, keeping the saved fields.
    void join_through(const std::string& server, const std::string& code,
                      const std::string& host_key = {});
    void leave();
    void start_action(int row, bool alt);
    void lobby_action(int row, int step, bool press);

    void begin_edit(Edit edit, After after);
    void end_edit(MenuInput& input, bool keep);

    void to_lobby(int start_row, bool hosting);
    void to_start();
    void open_page(int page);
    void back_to_lobby();
    void back_to_lobby(std::int32_t value);
    void begin_race();

    std::vector<Row> rows();
    int row_of(Slot slot, std::int32_t value);
    void copy_code();
    void open_launch_session();
    void discord_frame();
    void update_discord_prompt(MenuInput& input);

protected:
    net::Session& session() const { return session_; }
    void set_status(std::string text, bool error);

public:
    // Pages: 0 the start page, 1 the lobby, 2 and up the screen's side pages.
    int page = 0;
    int selected = 0;
    /// The start-page row that opened the session; the selection returns to it.
    int start_row = 0;
    std::string status;
    bool status_error = false;
    /// A race screen was started from the load event; cleared on the first frame back.
    bool race_started = false;
    /// The UDP port for hosting by address; only the configuration changes it.
    std::uint16_t port = kDefaultPort;

    PointerInput pointer;
    HitList hits;
    lobby::Fields fields;
    lobby::FieldEditor editor;
    lobby::RaceChoice race;
    lobby::RosterView roster;
    lobby::KickRow kick;
    lobby::Invitation invitation;
    lobby::HostAnnouncement announcement;

private:
    void opened(bool hosting, int row, std::string text);
    bool note_notice();
    void back_to_start();
    void readiness_checks();
    void start_press();
    void start_page_input(MenuInput& input);
    void lobby_page_input(MenuInput& input);
    /// Carries out one command of the lobby page; false when the lobby left the page.
    bool carry(const lobby::PageCommand& command);
    void render_lobby(Ui& ui);
    lobby::PageView page_view();
    lobby::RosterView::Content roster_content();
    int roster_lines();
    void poll_session();
    void back_from_race();
    /// The host's ghost time, or the one this machine offers while hosting.
    std::int32_t shown_ghost_ms();

    net::Session& session_;
    lobby::LobbyHost& host_;
    lobby::GameView& view_;
    lobby::LobbyModal& modal_;
    lobby::SessionHooks& hooks_;
    lobby::SidePages& sides_;
    /// The relay server the open session was reached through; only its notices count.
    std::string opened_server_;
};

}  // namespace trov
