#include <algorithm>

#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"

namespace trov {

void OnlineLobby::start_action(int row, bool alt) {
    selected = row;
    const bool through_relay = row == start_create || (row == start_join_code && !alt);
    if (update_required() && through_relay && !server.empty()) {
        open_update_dialog();
        return;
    }
    const int screen_rows = start_row_count() - start_screen_rows - 1;
    switch (row) {
    case start_create:
        if (!server.empty()) {
            create();
        } else {
            begin_edit(Edit::server, After::nothing);
        }
        return;
    case start_join_code:
        begin_edit(Edit::code, alt ? After::nothing : After::join_code);
        return;
    case start_host:
        host();
        return;
    case start_join_address:
        begin_edit(Edit::address, alt ? After::nothing : After::join_address);
        return;
    case start_name:
        begin_edit(Edit::name, After::nothing);
        return;
    case start_server:
        begin_edit(Edit::server, After::nothing);
        return;
    default:
        break;
    }
    if (row >= start_screen_rows && row < start_screen_rows + screen_rows) {
        const std::vector<LobbyRow> own = start_rows();
        start_row_action(own[static_cast<std::size_t>(row - start_screen_rows)].id, 0);
        remember();
        return;
    }
    leave_screen();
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
        roster_scroll += static_cast<float>(step) * 14.0f;
        clamp_roster_scroll();
        return;
    case Slot::roster_rows:
    case Slot::rule_rows:
    case Slot::car_rows:
        row_action(target.value, step, press);
        break;
    case Slot::course:
        if (hosting && !courses.empty()) {
            if (press) {
                open_course_page();
            } else if (step != 0) {
                const int n = static_cast<int>(courses.size());
                course = (course + n + step % n) % n;
                settings_changed();
            }
        }
        break;
    case Slot::laps:
        if (hosting && step != 0) {
            laps = std::clamp(step < 1 ? laps - 1 : laps + 1, 1, 99);
            settings_changed();
        }
        break;
    case Slot::ghost:
        if (hosting && step != 0) {
            ghost_step(step);
            settings_changed();
        }
        break;
    case Slot::ready:
        if (press) {
            start_press();
        }
        return;
    case Slot::kick:
        if (hosting) {
            kick_row(step, press);
        }
        break;
    }
    remember();
}

void OnlineLobby::ghost_step(int step) {
    const auto* found = std::find(kGhostSteps.begin(), kGhostSteps.end(), ghost_ms);
    int place = found == kGhostSteps.end() ? 0 : static_cast<int>(found - kGhostSteps.begin());
    const int last = static_cast<int>(kGhostSteps.size()) - 1;
    place = std::clamp(step < 1 ? place - 1 : place + 1, 0, last);
    ghost_ms = kGhostSteps[static_cast<std::size_t>(place)];
}

void OnlineLobby::start_press() {
    if (session_.hosting()) {
        if (session_.wait().waiting) {
            session_.cancel_start();
            set_status("Stopped waiting for the relay server", false);
            return;
        }
        const std::string problem = start_problem();
        if (!problem.empty()) {
            set_status(problem, true);
        } else if (everyone_ready()) {
            start();
        } else if (session_.roster().size() < 2) {
            set_status("Waiting for players to join", true);
        } else {
            set_status("Not everyone is ready", true);
        }
        return;
    }
    if (!session_.is_open() || session_.self_id() < 0) {
        return;
    }
    if (my_ready()) {
        set_my_ready(false);
        return;
    }
    const std::string own = ready_problem();
    if (!own.empty()) {
        set_status("Your car: " + own, true);
        return;
    }
    const std::string remote = remote_problem();
    if (!remote.empty()) {
        set_status(remote, true);
        return;
    }
    set_my_ready(true);
}

std::vector<const net::Player*> OnlineLobby::removable() const {
    std::vector<const net::Player*> players;
    for (const net::Player& player : session_.roster()) {
        if (player.id != net::kHostId) {
            players.push_back(&player);
        }
    }
    return players;
}

void OnlineLobby::kick_row(int step, bool press) {
    const std::vector<const net::Player*> players = removable();
    if (players.empty()) {
        return;
    }
    const int count = static_cast<int>(players.size());
    if (step != 0) {
        kick_index = ((step < 1 ? kick_index - 1 : kick_index + 1) % count + count) % count;
        kick_armed = false;
    }
    kick_index = std::clamp(kick_index, 0, count - 1);
    if (!press) {
        return;
    }
    const net::Player& player = *players[static_cast<std::size_t>(kick_index)];
    if (kick_armed) {
        kick_armed = false;
        const std::string removed = player.name;
        session_.kick(player.id, "removed by the host");
        set_status("Removed " + removed, false);
    } else {
        kick_armed = true;
        set_status("Press {Cross} again to remove " + player.name, true);
    }
}

}  // namespace trov
