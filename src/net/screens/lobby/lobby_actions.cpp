/*
 * Turns presses and steps on the start page and the lobby page into text edits, session calls and
 * changed race settings. The start page maps a row number straight to an action, while the lobby
 * page looks the number up in its current row list and acts by slot. An edit carries an After
 * value, and end_edit uses it to go on to a join once the text is accepted.
 */
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/lobby/parts/self_ready.h"

namespace trov {

void OnlineLobby::start_action(int row, bool alt) {
    selected = row;
    // With alt, accepting the text just keeps it; without alt, accepting goes on to the join.
    const After join_after = alt ? After::nothing : After::join_code;
    const After address_after = alt ? After::nothing : After::join_address;
    switch (row) {
    case lobby::start_create:
        // Creating needs a relay server. With none set, this press opens the server's editor with
        // nothing to follow, so the player has to choose create again afterwards.
        if (!fields.server.empty()) {
            create();
        } else {
            begin_edit(Edit::server, After::nothing);
        }
        return;
    case lobby::start_join_code:
        begin_edit(Edit::code, join_after);
        return;
    case lobby::start_host:
        host();
        return;
    case lobby::start_join_address:
        begin_edit(Edit::address, address_after);
        return;
    case lobby::start_name:
        begin_edit(Edit::name, After::nothing);
        return;
    case lobby::start_server:
        begin_edit(Edit::server, After::nothing);
        return;
    default:
        break;
    }
    const std::vector<LobbyRow> own = view_.start_rows();
    // The view's own rows follow the fixed ones: row start_screen_rows + 1 gives index 1, the
    // second of them. A row past the last falls through and leaves the screen.
    const int index = row - lobby::start_screen_rows;
    if (index >= 0 && index < static_cast<int>(own.size())) {
        view_.start_row_action(own[static_cast<std::size_t>(index)].id, 0);
        remember();
        return;
    }
    host_.leave_screen();
}

void OnlineLobby::lobby_action(int row, int step, bool press) {
    const std::vector<Row> all = rows();
    if (row < 0 || row >= static_cast<int>(all.size())) {
        return;
    }
    const Row target = all[static_cast<std::size_t>(row)];
    const bool hosting = session_.hosting();
    switch (target.slot) {
    case Slot::roster:
        roster.scroll_by(step, roster_lines());
        return;
    case Slot::roster_rows:
    case Slot::rule_rows:
    case Slot::car_rows:
        hooks_.row_action(target.value, step, press);
        break;
    case Slot::course:
        // A press opens the course page and a step changes the course in place. Both need the host
        // and a course list that is not empty; a client's input here changes nothing.
        if (hosting && !race.courses.empty() && press) {
            hooks_.open_course_page();
        } else if (hosting && !race.courses.empty() && step != 0) {
            race.step_course(step);
            hooks_.settings_changed();
        }
        break;
    case Slot::laps:
        if (hosting && step != 0) {
            race.step_laps(step);
            hooks_.settings_changed();
        }
        break;
    case Slot::ghost:
        if (hosting && step != 0) {
            race.step_ghost(step);
            hooks_.settings_changed();
        }
        break;
    case Slot::ready:
        if (press) {
            start_press();
        }
        return;
    case Slot::kick:
        if (hosting) {
            const lobby::KickRow::Command command = kick.act(session_, step, press);
            if (command.kind == lobby::KickRow::Command::Kind::remove) {
                session_.kick(command.player, "removed by the host");
                set_status("Removed " + command.name, false);
            } else if (command.kind == lobby::KickRow::Command::Kind::armed) {
                set_status("Press {Cross} again to remove " + command.name, true);
            }
        }
        break;
    }
    remember();
}

void OnlineLobby::start_press() {
    if (session_.hosting()) {
        // The same button takes back a start that is still waiting for the relay server, so this
        // comes before the start conditions.
        if (session_.relay().wait().waiting) {
            session_.cancel_start();
            set_status("Stopped waiting for the relay server", false);
            return;
        }
        const std::string problem = hooks_.start_problem();
        if (!problem.empty()) {
            set_status(problem, true);
        } else if (session_.all_ready()) {
            session_.load();
        } else if (session_.roster().size() < 2) {
            // Reached when all_ready() is false, so the last two branches just choose the reason
            // shown: a roster of one reads as waiting for players, a roster of three as somebody
            // not being ready.
            set_status("Waiting for players to join", true);
        } else {
            set_status("Not everyone is ready", true);
        }
        return;
    }
    // A client's id is negative until it has a place in the session, and until then there is
    // nothing to mark ready.
    if (!session_.is_open() || session_.self_id() < 0) {
        return;
    }
    if (lobby::self_ready(session_)) {
        session_.set_ready(false);
        return;
    }
    const std::string own = view_.ready_problem();
    // The remote cars are asked about once the player's own car has no problem, so a single reason
    // is shown and the own car's comes first.
    const std::string remote = own.empty() ? view_.remote_problem() : std::string();
    if (!own.empty()) {
        set_status("Your car: " + own, true);
    } else if (!remote.empty()) {
        set_status(remote, true);
    } else {
        session_.set_ready(true);
    }
}

void OnlineLobby::begin_edit(Edit edit, After after) {
    std::string& text = fields.of(edit);
    editor.begin(edit, after, text, host_.window(), host_.game_keyboard());
    if (edit == Edit::server && fields.server.empty()) {
        fields.server = host_.suggested_server();
    }
}

void OnlineLobby::end_edit(MenuInput& input, bool keep) {
    const Edit edited = editor.edit();
    const After then = editor.end(input, fields.of(edited), keep);
    if (edited == Edit::name && fields.name.empty()) {
        fields.name = kDefaultName;
    }
    remember();
    if (!keep) {
        return;
    }
    if (then == After::join_address && !fields.address.empty()) {
        join();
    } else if (then == After::join_code && !fields.code.empty()) {
        // A code needs a server to join through, so the server is asked for next with the join
        // still pending. If the server was the field just edited and it was left empty, the chain
        // stops here instead of opening the same editor again.
        if (!fields.server.empty()) {
            join_code();
        } else if (edited != Edit::server) {
            begin_edit(Edit::server, After::join_code);
        }
    }
}

}  // namespace trov
