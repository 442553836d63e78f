/*
 * Draws the lobby's player list as a window of eight lines over all roster lines. The session's
 * players come first and the entries from roster_extras follow, numbered on as if both were one
 * list. The window starts at roster_scroll, which the input code changes and which is clamped here
 * before use. When the lines do not all fit, a selectable scroll row is added below.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"

namespace trov {

using namespace lobby_look;

namespace {

// Eight lines of 14. The input code tests drags and the wheel against a rectangle with the same
// numbers, so both have to change together.
constexpr UiRect kRosterView{30, 60, 289, 112};
constexpr int kVisibleLines = 8;

// The player's own line takes priority over the alternating stripe.
void stripe(Ui& ui, float y, bool even, bool own) {
    if (own) {
        ui.fill_round(28, y - 3, 283, 14, 3, kOwnLine);
    } else if (even) {
        ui.fill_round(28, y - 3, 283, 14, 3, kStripe);
    }
}

bool has_flag(const net::Session& lobby, std::uint8_t id) {
    const auto& flags = lobby.flags();
    return std::any_of(flags.begin(), flags.end(), [id](const net::Session::FlagRecord& record) {
        return record.player == id;
    });
}

}  // namespace

void OnlineLobby::render_roster(Ui& ui, const net::Session& lobby) {
    clamp_roster_scroll();
    const int first = static_cast<int>(roster_scroll / 14);
    const std::vector<net::Player>& players = lobby.roster();
    const int count = static_cast<int>(players.size());
    const int total = roster_rows(lobby);

    ui.text(33, 36,
            "GRID  /  " + std::to_string(count) + (count == 1 ? " player" : " players") +
                roster_extra_title(),
            kText);
    ui.text(33, 49, "Driver", kMutedText);
    ui.text(115, 49, "Car", kMutedText);
    ui.text(224, 49, "Status", kMutedText);
    ui.text_right(309, 49, "Link (ms)", kMutedText);

    float y = 63;
    for (int i = first; i < count && i < first + kVisibleLines; ++i, y += 14) {
        const net::Player& player = players[static_cast<std::size_t>(i)];
        stripe(ui, y, i % 2 == 0, player.id == lobby.self_id());
        ui.text(33, y, Ui::clip(player.name, 62), kText);
        const RosterCar car = roster_car(player);
        if (car.has_paint) {
            draw_paint_chip(ui, 103, y, 8, 8, color_word(car.paint), false);
        }
        ui.text(115, y, Ui::clip(car.car, 105), car.not_allowed ? kError : kText);
        // Only the host sees the mark, as only the host can remove players.
        if (lobby.hosting() && has_flag(lobby, player.id)) {
            ui.text(94, y, "!", kError);
        }
        const bool host = player.id == net::kHostId;
        if (host || player_ready(player)) {
            const char* badge = host ? "HOST" : "Ready";
            ui.fill_round(221, y - 2, Ui::text_width(badge) + 6, 13, 3, kGreen.fill);
            ui.text(224, y, badge, kPaleGreen);
        } else {
            ui.text(224, y, "Waiting", kMutedText);
        }
        const net::Link link = lobby.link(player.id);
        // No figure is shown for the player's own line or for a link that is down.
        if (player.id != lobby.self_id() && link.up) {
            const long long ms = std::llround(link.rtt);
            const char* how = link.direct ? "P2P " : link.via_relay ? "Relay " : "Host ";
            const std::int32_t ghost = shown_ghost_ms();
            // Exceeding the ghost limit outranks the link type. With a limit of 150, 151 is marked
            // and 150 is not; a limit of 0 disables the check.
            const Color color = ghost != 0 && ms > ghost ? kError : link.direct ? kOk : kMutedText;
            ui.text_right(309, y, Ui::clip(how + std::to_string(ms), 52), color);
        }
    }

    // Converts the window into indices among the extras. With 5 players and first at 2, players 2
    // to 4 fill three lines and extras 0 to 5, end excluded, fill the other five.
    const int extras_first = std::max(first - count, 0);
    const int extras_end = std::max(first + kVisibleLines - count, 0);
    // Continues the overall line number, so the stripes keep alternating across the join.
    int line = std::max(first, count);
    for (const RosterExtra& extra : roster_extras(extras_first, extras_end)) {
        stripe(ui, y, line % 2 == 0, false);
        ui.text(33, y, Ui::clip(extra.name, 62), kMutedText);
        if (extra.has_paint) {
            draw_paint_chip(ui, 103, y, 8, 8, color_word(extra.paint), false);
        }
        const std::string car = extra.car.empty() ? "Loading..." : extra.car;
        ui.text(115, y, Ui::clip(car, 105), extra.not_allowed ? kError : kText);
        ui.text(224, y, extra.status, kMutedText);
        y += 14;
        ++line;
    }

    // A guest without an id is not yet a full member; the note goes on the next free line.
    if (!lobby.is_open() || (!lobby.hosting() && lobby.self_id() < 0)) {
        ui.text(33, y, "Connecting...", kMutedText);
    }
    ui.scrollbar(kRosterView, 14 * static_cast<float>(total), 14 * static_cast<float>(first));

    // Eight lines fit, so scrolling starts at nine. The value counts from one: with first at 2 and
    // 12 lines it reads "3-10 of 12".
    if (total >= 9) {
        DrawnRow row;
        row.index = 0;
        row.y = 177;
        row.selected = selected == 0;
        row.label = "Scroll grid";
        row.value = std::to_string(first + 1) + "-" +
                    std::to_string(std::min(first + kVisibleLines, total)) + " of " +
                    std::to_string(total);
        row.adjustable = true;
        row.value_x = 196;
        row.right = 312;
        row.left = 23;
        row.look.tint = kBlue;
        draw_row(ui, row);
    }
}

}  // namespace trov
