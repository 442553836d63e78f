/*
 * Draws the lobby page from the session and the lobby's own state, and records clickable areas in
 * hits as it goes, for the input code to look up. render_lobby goes from back to front: header,
 * panels, roster, cards, rows, footer. panel_places is the single source of panel positions, so
 * frames and row text stay aligned as the number of rules and car rows varies. Rows are identified
 * by their index in rows(), the same index that selected holds, and fixed_row supplies the text
 * for both the row and its footer hint.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"
#include "net/version/compat_texts.h"
#include "net/wire/car_snapshot.h"

namespace trov {

using namespace lobby_look;

namespace {

constexpr std::string_view kTitle = "ONLINE BATTLE";

}  // namespace

// The panels must come before the roster, cards and rows, which are painted on top of them.
void OnlineLobby::render_lobby(Ui& ui, const net::Session& lobby) {
    lobby_header(ui, lobby);
    lobby_panels(ui, lobby);
    render_roster(ui, lobby);
    lobby_cards(ui, lobby);
    lobby_rows(ui, lobby);
    lobby_footer(ui, lobby);
}

void OnlineLobby::lobby_header(Ui& ui, const net::Session& lobby) {
    std::string situation;
    if (lobby.hosting()) {
        // The port is shown only without a relay; relayed sessions show a code instead.
        situation = lobby.relay_text().empty()
                        ? "Hosting - port " + std::to_string(lobby.local_port())
                        : "Hosting";
    } else {
        situation = "Joined";
        const double rtt = lobby.rtt_ms();
        // A round trip of zero or less is left out rather than shown as a ping. The cast drops the
        // fraction, so 48.9 reads 48.
        if (rtt > 0) {
            situation += " - ping " + std::to_string(static_cast<long long>(rtt)) + " ms";
        }
    }
    const bool relayed = !lobby.relay_text().empty();
    // With a relay the right side of the header belongs to the session code, so the situation is
    // withheld here and drawn further left at the end.
    themed_header(ui, kTitle, relayed ? std::string_view{} : std::string_view{situation}, kBlue);
    if (!relayed) {
        return;
    }
    const std::string shown = net::format_code(session_code());
    float box_x = 628;
    // The relay has given no code yet. The waiting text takes its place and no hit is added, so
    // there is nothing to click.
    if (shown.empty()) {
        const std::string_view waiting = "Getting a code...";
        ui.text_right(628, 6, waiting, kMutedText);
        box_x = 628 - Ui::text_width(waiting);
    } else {
        const float w = Ui::text_width(shown, 2);
        // The right edge always lands on 628, because x and width both depend on w. For a code 100
        // wide, x is 444, the width is 184, and the code starts at 628 - 7 - 100 = 521.
        const UiRect box{620 - w - 76, 1, w + 84, 17};
        const bool hot = hovering(pointer, box);
        ui.fill_round(box.x, box.y, box.w, box.h, 4, hot ? kBlue.fill : kDark);
        ui.frame_round(box.x, box.y, box.w, box.h, 4, 1, hot ? kBlue.edge : kLobbyBorder);
        ui.text(box.x + 7, 6, hot ? "Click to copy" : "SESSION CODE", kMutedText);
        ui.text_big(box.right() - 7 - w, 2, shown, 2, kAccent);
        hits.add(box, hit_code, 0);
        box_x = box.x;
    }
    // What is left between the title, with its margins, and the code box. The situation is clipped
    // to it, and dropped when 16 or less remains.
    const float room = box_x - 10 - (8 + Ui::text_width(kTitle) + 32);
    if (room > 16) {
        ui.text_right(box_x - 10, 6, Ui::clip(situation, room), kMutedText);
    }
}

// Stacks three panels, each starting 6 below the one above, with 14 per row plus 17 for the
// heading. The 3 counts the course, laps and ghost rows. With 2 further rules the first panel is
// 87 high and ends at 117, so the car panel starts at 123; with 3 car rows that one is 59 high and
// the session panel starts at 188.
OnlineLobby::PanelPlaces OnlineLobby::panel_places(const net::Session& lobby) {
    const Layout layout = lobby_layout();
    PanelPlaces places;
    const auto rules = static_cast<float>(layout.rules.size());
    const auto car = static_cast<float>(layout.car.size());
    places.rules = {336, 30, 284, 14 * (3 + rules) + 17};
    places.car = {336, places.rules.bottom() + 6, 284, 14 * car + 17};
    // The host has two session rows, start and removal, and a guest has one; the difference of 18
    // is the row spacing used in lobby_rows.
    places.session = {336, places.car.bottom() + 6, 284, lobby.hosting() ? 52.0f : 34.0f};
    return places;
}

void OnlineLobby::lobby_panels(Ui& ui, const net::Session& lobby) {
    const PanelPlaces places = panel_places(lobby);
    lobby_panel(ui, {20, 30, 306, 280}, kBlue);
    lobby_panel(ui, places.rules, kBlue);
    lobby_panel(ui, places.car, kRed);
    lobby_panel(ui, places.session, kBlue);
    ui.text(347, 35, "RACE RULES", kText);
    ui.text_right(609, 35, lobby.hosting() ? "Host controls" : "Set by host", kMutedText);
    ui.text(347, places.car.y + 5, "YOUR CAR", kText);
    if (!car_warning().empty()) {
        ui.text_right(609, places.car.y + 5, "! Not allowed in this lobby", kLightRed);
    }
    ui.text(347, places.session.y + 4, "SESSION", kText);
}

// Looks the id up among the known courses and falls back to the id itself, so a course missing
// from the list still shows something. An empty id that matches no entry gives an empty name,
// which hides the course card.
std::string OnlineLobby::shown_course_name(const net::Session& lobby) {
    const std::string id = lobby.hosting() ? course_label() : shown_course();
    for (const LobbyCourse& entry : courses) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return id;
}

void OnlineLobby::lobby_cards(Ui& ui, const net::Session& lobby) {
    const std::string course_name = shown_course_name(lobby);
    if (!course_name.empty()) {
        const UiRect card{28, 193, 130, 81};
        const std::string id = lobby.hosting() ? course_label() : shown_course();
        card_frame(ui, card, "COURSE", course_name, row_of(Slot::course, 0), lobby.hosting(),
                   kBlue);
        // The picture sits inside the frame, below the caption and above the name: a 130 by 81
        // card leaves 122 by 49.
        draw_course_card(ui, id, {card.x + 4, card.y + 17, card.w - 8, card.h - 32});
    }
    const Layout layout = lobby_layout();
    const std::string car_name = car_card_name();
    // The second test is needed because front() below requires at least one car row.
    if (!car_name.empty() && !layout.car.empty()) {
        const UiRect card{164, 193, 148, 81};
        card_frame(ui, card, "YOUR CAR", car_name, row_of(Slot::car_rows, layout.car.front()),
                   !my_ready(), kRed);
        draw_car_card(ui, {card.x + 4, card.y + 17, card.w - 8, card.h - 32});
    }
}

// Builds the footer text for the player that the removal row currently names. It is empty when
// nobody can be removed or no warning is recorded.
std::string OnlineLobby::removal_hint(const net::Session& lobby) {
    const std::vector<const net::Player*> players = removable();
    if (players.empty()) {
        return {};
    }
    // Players may have left since the index was set. The check for an empty list must come first,
    // as the upper bound would otherwise be -1.
    const int index = std::clamp(kick_index, 0, static_cast<int>(players.size()) - 1);
    const std::uint8_t id = players[static_cast<std::size_t>(index)]->id;
    int count = 0;
    std::string text;
    for (const net::Session::FlagRecord& record : lobby.flags()) {
        if (record.player != id) {
            continue;
        }
        ++count;
        // The length is tested before adding, so the last entry may run past 80. Later warnings
        // are still counted, so the number can exceed the entries listed.
        if (text.size() < 80) {
            // The reporter may no longer be in the session, in which case a question mark stands
            // for the name.
            const net::Player* reporter = lobby.player(record.reporter);
            text += (count == 1 ? "" : "; ");
            text += net::flag_text(static_cast<net::FlagKind>(record.flag));
            text += " (seen by " + (reporter != nullptr ? reporter->name : std::string("?")) + ")";
        }
    }
    if (count == 0) {
        return {};
    }
    return std::to_string(count) + (count == 1 ? " warning: " : " warnings: ") + text;
}

// Produces label, value and state for one row. Slots without a case of their own are passed to
// lobby_row with their value.
LobbyRow OnlineLobby::fixed_row(const Row& row, const net::Session& lobby) {
    const bool hosting = lobby.hosting();
    switch (row.slot) {
    case Slot::course:
        return lobby_row_of(0, "Course", shown_course_name(lobby), hosting, hosting,
                            hosting ? "{Cross}: choose a course" : "");
    case Slot::laps:
        return lobby_row_of(0, "Laps", std::to_string(hosting ? laps : shown_laps()), hosting,
                            hosting);
    case Slot::ghost: {
        const std::int32_t ghost = shown_ghost_ms();
        // Zero turns ghosting off; 150 reads "Above 150 ms ping".
        return lobby_row_of(0, "Ghost cars",
                            ghost == 0 ? "Never" : "Above " + std::to_string(ghost) + " ms ping",
                            hosting, hosting);
    }
    case Slot::ready: {
        const std::string wait = net::relay_wait_text(lobby.wait());
        const bool ready = !hosting && my_ready();
        // A pending wait overrides the normal texts for host and guest alike, and the row stays
        // enabled so the host can cancel or a guest can change the ready state.
        if (!wait.empty()) {
            const char* label = hosting ? "Cancel start" : ready ? "Unready" : "Ready";
            return lobby_row_of(0, label, wait + " - the race starts by itself", true, false);
        }
        if (hosting) {
            const bool all = everyone_ready();
            return lobby_row_of(0, "Start race", all ? "Everyone is ready" : "Waiting for players",
                                all, false);
        }
        // A guest cannot get ready until the session has given it an id; a negative id means it
        // has none yet.
        const bool can = lobby.is_open() && lobby.self_id() >= 0;
        return lobby_row_of(0, ready ? "Unready" : "Ready", ready ? "Waiting for host" : "", can,
                            false);
    }
    case Slot::kick: {
        const std::vector<const net::Player*> players = removable();
        if (players.empty()) {
            return lobby_row_of(0, "Remove a player", "No other players", false, false);
        }
        // Clamped the same way as in removal_hint, so the name and the warnings belong to the same
        // player.
        const int index = std::clamp(kick_index, 0, static_cast<int>(players.size()) - 1);
        // Removal takes two presses; the changed label shows that the next one carries it out.
        return lobby_row_of(0, kick_armed ? "Confirm removal" : "Remove a player",
                            players[static_cast<std::size_t>(index)]->name, true, true,
                            removal_hint(lobby));
    }
    default:
        return lobby_row(row.value);
    }
}

// Places each row by its slot. Every panel has its own line counter, so rows of one panel follow
// their order in rows() even if rows of other panels stand between them.
void OnlineLobby::lobby_rows(Ui& ui, const net::Session& lobby) {
    const PanelPlaces places = panel_places(lobby);
    const std::vector<Row> all = rows();
    int roster_line = 0;
    int rules_line = 0;
    int car_line = 0;
    int session_line = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& place = all[i];
        // The roster is drawn by render_roster. A guest's removal row keeps its place in the list
        // but is not shown, which is why the input code stops one row earlier for guests.
        if (place.slot == Slot::roster || (place.slot == Slot::kick && !lobby.hosting())) {
            continue;
        }
        const LobbyRow row = fixed_row(place, lobby);
        DrawnRow drawn;
        // The index counts skipped rows too, since selected refers to the full list.
        drawn.index = static_cast<int>(i);
        drawn.selected = drawn.index == selected;
        drawn.label = row.label;
        drawn.value = row.value;
        drawn.enabled = row.enabled;
        drawn.adjustable = row.adjustable;
        drawn.extra_width = row.extra_width;
        if (row.enabled && row.opens_page) {
            drawn.suffix = ">";
            drawn.suffix_color = drawn.selected ? kAccent : kMutedText;
        }
        drawn.look.tint = kBlue;
        switch (place.slot) {
        case Slot::roster_rows:
            drawn.y = 287 + 14 * static_cast<float>(roster_line++);
            drawn.left = 26;
            drawn.value_x = 153;
            drawn.right = 312;
            drawn.look.box = kBlue;
            drawn.look.plus_minus = true;
            break;
        case Slot::car_rows:
            drawn.y = places.car.y + 18 + 14 * static_cast<float>(car_line++);
            drawn.left = 340;
            drawn.value_x = 461;
            drawn.right = 616;
            drawn.look.tint = kRed;
            break;
        case Slot::ready:
        case Slot::kick:
            // With the session panel at 188, the first row is at 208 and the second at 226.
            drawn.y = places.session.y + 20 + 18 * static_cast<float>(session_line++);
            drawn.left = 342;
            drawn.value_x = 461;
            drawn.right = 614;
            drawn.look.box =
                place.slot == Slot::kick || row.label == "Cancel start" ? kRed : kGreen;
            break;
        default:
            // Course, laps, ghost and the further rules share this counter, at 48, 62, 76 and so
            // on. The first line is 18 below the top of the rules panel.
            drawn.y = 48 + 14 * static_cast<float>(rules_line++);
            drawn.left = 340;
            drawn.value_x = 461;
            drawn.right = 616;
            break;
        }
        draw_row(ui, drawn);
        const bool screen_row = place.slot == Slot::roster_rows || place.slot == Slot::rule_rows ||
                                place.slot == Slot::car_rows;
        if (screen_row || row.extra_width > 0) {
            draw_row_extra(ui, place.value, drawn.y, drawn.value_x, row.adjustable);
        }
    }
}

// Picks one hint line by rank. A remote problem beats everything; next comes the car warning when
// a car row is selected, then the selected row's own hint, then the car warning on any row, and
// last the scrolling help.
void OnlineLobby::lobby_footer(Ui& ui, const net::Session& lobby) {
    const std::vector<Row> all = rows();
    std::string hint;
    Color hint_color = kMutedText;
    const std::string warning = car_warning();
    // The list may have become shorter since the selection was made.
    if (selected >= 0 && selected < static_cast<int>(all.size())) {
        const Row& place = all[static_cast<std::size_t>(selected)];
        if (place.slot != Slot::roster) {
            const LobbyRow row = fixed_row(place, lobby);
            hint = row.hint;
            hint_color = row.hint_color;
        }
        if (place.slot == Slot::car_rows && !warning.empty()) {
            hint = warning;
            hint_color = kError;
        }
    }
    // A guest without an id is still connecting, so remote problems are not looked up for it yet.
    if (lobby.is_open() && (lobby.hosting() || lobby.self_id() >= 0)) {
        const std::string problem = remote_problem();
        if (!problem.empty()) {
            hint = problem;
            hint_color = kError;
        }
    }
    if (hint.empty() && !warning.empty()) {
        hint = warning;
        hint_color = kError;
    }
    if (hint.empty() && selected == 0 && roster_rows(lobby) >= 9) {
        hint = "{Left/Right}: scroll grid   {L1}/{R1}: jump ten rows";
        hint_color = kMutedText;
    }
    if (!hint.empty() && !overlay_busy()) {
        ui.text_center(316, Ui::clip(hint, 600), hint_color);
    }
    // The 0 paired with "leave" becomes the hit value. lobby_hit takes negative footer values as
    // rows and others as leaving, so this must not be negative.
    footer_actions(ui, "{Up/Down}: choose   {Left/Right}: change   {Cross}: confirm",
                   {{"{Triangle}: leave", 0}}, hits, hit_footer, pointer);
    ui.fill(0, ui.height - 16, ui.width, 1, kLobbyBorder);
}

}  // namespace trov
