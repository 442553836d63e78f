/*
 * Keeps the roster's scroll position and draws the lines that fall in its window. The position is
 * stored in canvas units, but drawing starts at a whole line, so a drag moves the list line by
 * line. Pointer input limits the position only at the top; clamp, which needs the line count, has
 * to follow before drawing. The content handed to draw must be gathered for the window of the same
 * scroll position and roster, because its entries are matched to lines by place alone.
 */
#include "net/screens/lobby/pages/roster_view.h"

#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/session/session.h"

namespace trov::lobby {

using namespace lobby_look;

namespace {

using Kind = PointerInput::Action::Kind;

constexpr float kWheelStep = 42;

void stripe(Ui& ui, float y, bool even, bool own) {
    // The player's own line takes precedence over the even-line stripe.
    if (own) {
        ui.fill_round(28, y - 3, 283, 14, 3, kOwnLine);
    } else if (even) {
        ui.fill_round(28, y - 3, 283, 14, 3, kStripe);
    }
}

bool has_flag(const net::Session& session, std::uint8_t id) {
    const auto& flags = session.race().flags();
    return std::any_of(flags.begin(), flags.end(), [id](const net::Session::FlagRecord& record) {
        return record.player == id;
    });
}

}  // namespace

void RosterView::clamp(int lines) {
    // Counting at least a full view keeps the upper limit from going negative, so a short list
    // stays at 0. With 11 lines, 8 in view and 14 units each, the limit is 42.
    const int shown = std::max(lines, kRosterLines);
    const float top = static_cast<float>(shown - kRosterLines) * kLineHeight;
    scroll_ = std::clamp(scroll_, 0.0f, top);
}

void RosterView::scroll_by(int step, int lines) {
    scroll_ += static_cast<float>(step) * kLineHeight;
    clamp(lines);
}

bool RosterView::pointer(const PointerInput::Action& action, const PointerInput& input) {
    switch (action.kind) {
    case Kind::drag:
        // Tests where the drag began, so it goes on scrolling after the pointer leaves the list.
        if (kView.contains(action.start_x, action.start_y)) {
            // A negative anchor means no drag is under way. The first drag action stores the
            // scroll position, and later ones measure from it because action.y - start_y is the
            // whole distance so far. From an anchor of 28, moving 10 up gives 38.
            if (drag_anchor_ < 0) {
                drag_anchor_ = scroll_;
            }
            scroll_ = std::max(drag_anchor_ - (action.y - action.start_y), 0.0f);
        }
        // Drags and wheel steps count as handled even when they miss the list.
        return true;
    case Kind::scroll:
        if (input.hover_valid && kView.contains(input.hover_x, input.hover_y)) {
            scroll_ = std::max(scroll_ - kWheelStep * action.amount, 0.0f);
        }
        return true;
    case Kind::drag_end:
        drag_anchor_ = -1;
        return true;
    default:
        return false;
    }
}

void RosterView::reset() {
    scroll_ = 0;
    drag_anchor_ = -1;
}

RosterView::Window RosterView::window(int players) const {
    Window shown;
    shown.first = static_cast<int>(scroll_ / kLineHeight);
    // The outer max leaves an empty range, not a reversed one, when the scroll is past the last
    // player. With 10 players and first at 5, players 5 to 9 show and the extra lines are [0, 3).
    shown.player_end = std::max(shown.first, std::min(shown.first + kRosterLines, players));
    shown.extras_first = std::max(shown.first - players, 0);
    shown.extras_end = std::max(shown.first + kRosterLines - players, 0);
    // extras_end is worked out without knowing how many extra lines exist, so the user of the
    // window must limit it to that number.
    return shown;
}

void RosterView::draw(const Canvas& canvas, const net::Session& session, const Content& content,
                      bool selected) {
    const int players = static_cast<int>(session.roster().size());
    draw_heading(canvas.ui, players, content);
    float y = draw_players(canvas, session, content);
    // Each drawing step hands on the y below its last line, so the extra lines and the connecting
    // note follow without a gap.
    y = draw_extras(canvas.ui, y, players, content);
    // A client counts as connecting until it has an id of its own; a host only needs the session
    // to be open.
    if (!session.is_open() || (!session.hosting() && session.self_id() < 0)) {
        canvas.ui.text(33, y, "Connecting...", kMutedText);
    }
    // The bar is given the whole line that drawing starts at, not the raw position, so that it
    // matches the lines on screen.
    const int first = window(players).first;
    canvas.ui.scrollbar(kView, kLineHeight * static_cast<float>(content.total),
                        kLineHeight * static_cast<float>(first));
    if (content.total >= 9) {
        draw_scroll_row(canvas, content.total, selected);
    }
}

void RosterView::draw_heading(Ui& ui, int players, const Content& content) const {
    ui.text(33, 36,
            "GRID  /  " + std::to_string(players) + (players == 1 ? " player" : " players") +
                content.extra_title,
            kText);
    ui.text(33, 49, "Driver", kMutedText);
    ui.text(115, 49, "Car", kMutedText);
    ui.text(224, 49, "Status", kMutedText);
    ui.text_right(309, 49, "Link (ms)", kMutedText);
}

float RosterView::draw_players(const Canvas& canvas, const net::Session& session,
                               const Content& content) {
    Ui& ui = canvas.ui;
    const std::vector<net::Player>& roster = session.roster();
    const Window shown = window(static_cast<int>(roster.size()));
    float y = 63;
    for (int i = shown.first; i < shown.player_end; ++i, y += kLineHeight) {
        const net::Player& player = roster[static_cast<std::size_t>(i)];
        // i is the place in the roster and line the place in the window. cars and ready are
        // indexed by line without a check, so both need an entry for each player shown.
        const auto line = static_cast<std::size_t>(i - shown.first);
        // Striping by roster place makes a stripe move with its player when the list scrolls.
        stripe(ui, y, i % 2 == 0, player.id == session.self_id());
        ui.text(33, y, Ui::clip(player.name, 62), kText);
        const RosterCar& car = content.cars[line];
        if (car.has_paint) {
            draw_paint_chip(ui, 103, y, 8, 8, color_word(car.paint), false);
        }
        ui.text(115, y, Ui::clip(car.car, 105), car.not_allowed ? kError : kText);
        if (session.hosting() && has_flag(session, player.id)) {
            ui.text(94, y, "!", kError);
        }
        const bool host = player.id == net::kHostId;
        if (host || content.ready[line]) {
            const char* badge = host ? "HOST" : "Ready";
            ui.fill_round(221, y - 2, Ui::text_width(badge) + 6, 13, 3, kGreen.fill);
            ui.text(224, y, badge, kPaleGreen);
        } else {
            ui.text(224, y, "Waiting", kMutedText);
        }
        const net::Link link = session.link(player.id);
        if (player.id != session.self_id() && link.up) {
            const long long ms = std::llround(link.rtt);
            const char* how = link.direct ? "P2P " : link.via_relay ? "Relay " : "Host ";
            const std::int32_t ghost = content.ghost_ms;
            // A ghost_ms of 0 means no limit. Otherwise a time above it is shown as an error even
            // on a direct link: with 150, 151 is marked and 150 is not.
            const Color color = ghost != 0 && ms > ghost ? kError : link.direct ? kOk : kMutedText;
            ui.text_right(309, y, Ui::clip(how + std::to_string(ms), 52), color);
        }
    }
    return y;
}

float RosterView::draw_extras(Ui& ui, float y, int players, const Content& content) const {
    // Carries on the count from the players so that the stripes keep alternating. Once the players
    // are scrolled out of view, it starts at the first line shown.
    int line = std::max(static_cast<int>(scroll_ / kLineHeight), players);
    // No window is applied here: content.extras must already hold just the lines to show.
    for (const RosterExtra& extra : content.extras) {
        stripe(ui, y, line % 2 == 0, false);
        ui.text(33, y, Ui::clip(extra.name, 62), kMutedText);
        if (extra.has_paint) {
            draw_paint_chip(ui, 103, y, 8, 8, color_word(extra.paint), false);
        }
        const std::string car = extra.car.empty() ? "Loading..." : extra.car;
        ui.text(115, y, Ui::clip(car, 105), extra.not_allowed ? kError : kText);
        ui.text(224, y, extra.status, kMutedText);
        y += kLineHeight;
        ++line;
    }
    return y;
}

void RosterView::draw_scroll_row(const Canvas& canvas, int total, bool selected) const {
    const int first = static_cast<int>(scroll_ / kLineHeight);
    DrawnRow row;
    row.index = 0;
    row.y = 177;
    row.selected = selected;
    row.label = "Scroll grid";
    // Counts from 1 for the reader: with first at 4 and 14 lines in total it reads "5-12 of 14".
    row.value = std::to_string(first + 1) + "-" +
                std::to_string(std::min(first + kRosterLines, total)) + " of " +
                std::to_string(total);
    row.adjustable = true;
    row.value_x = 196;
    row.right = 312;
    row.left = 23;
    row.look.tint = kBlue;
    draw_row(canvas, row);
}

}  // namespace trov::lobby
