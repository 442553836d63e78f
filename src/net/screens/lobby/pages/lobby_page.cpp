/*
 * Draws the lobby page from a prepared `PageView`, registering clickable areas as it goes.
 * `panel_places` sizes the right-hand panels from the layout, and both the frames and `RowPlacer`
 * use its result, so rows fall inside their panels. `draw_lobby_page` sets the order, and returns
 * the picture areas and row positions that the caller needs for drawing of its own.
 */
#include "net/screens/lobby/pages/lobby_page.h"

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/parts/lobby_rows.h"
#include "net/session/session.h"

namespace trov::lobby {

using namespace lobby_look;

namespace {

constexpr std::string_view kTitle = "ONLINE BATTLE";

std::string situation_text(const net::Session& session) {
    if (session.hosting()) {
        // The port is named only when there is no relay text.
        return session.relay().relay_text().empty()
                   ? "Hosting - port " + std::to_string(session.local_port())
                   : "Hosting";
    }
    std::string situation = "Joined";
    const double rtt = session.rtt_ms();
    // The ping is left out until it is above zero; fractions are dropped, so 23.8 shows as 23 ms.
    if (rtt > 0) {
        situation += " - ping " + std::to_string(static_cast<long long>(rtt)) + " ms";
    }
    return situation;
}

/// The code box, or "Getting a code..." until there is one; hands back its left edge.
float code_box(const Canvas& canvas, const std::string& code) {
    Ui& ui = canvas.ui;
    const std::string shown = net::format_code(code);
    if (shown.empty()) {
        const std::string_view waiting = "Getting a code...";
        ui.text_right(628, 6, waiting, kMutedText);
        // No hit is added here, so the waiting text cannot be clicked.
        return 628 - Ui::text_width(waiting);
    }
    const float w = Ui::text_width(shown, 2);
    // The right edge stays at 628 and the box grows to the left. For a code 100 wide the box runs
    // from 444 to 628, with the small label at 451 and the code at 521; the label has 70 whatever
    // the code's width.
    const UiRect box{620 - w - 76, 1, w + 84, 17};
    const bool hot = hovering(canvas.pointer, box);
    ui.fill_round(box.x, box.y, box.w, box.h, 4, hot ? kBlue.fill : kDark);
    ui.frame_round(box.x, box.y, box.w, box.h, 4, 1, hot ? kBlue.edge : kLobbyBorder);
    ui.text(box.x + 7, 6, hot ? "Click to copy" : "SESSION CODE", kMutedText);
    ui.text_big(box.right() - 7 - w, 2, shown, 2, kAccent);
    canvas.hits.add(box, hit_code, 0);
    return box.x;
}

}  // namespace

// Stacks the three panels with gaps of 6, each placed from the bottom of the one before. The rules
// panel has room for three rows besides those in the layout. With four layout rules it is 115 high
// and ends at 145; the car panel starts at 151 and, with three rows, ends at 210; the session
// panel starts at 216. A host's session panel is 18 taller, the step to its second row.
PanelPlaces panel_places(const Layout& layout, bool hosting) {
    PanelPlaces places;
    const auto rules = static_cast<float>(layout.rules.size());
    const auto car = static_cast<float>(layout.car.size());
    places.rules = {336, 30, 284, 14 * (3 + rules) + 17};
    places.car = {336, places.rules.bottom() + 6, 284, 14 * car + 17};
    places.session = {336, places.car.bottom() + 6, 284, hosting ? 52.0f : 34.0f};
    return places;
}

void draw_lobby_header(const Canvas& canvas, const net::Session& session,
                       const std::string& shown_code) {
    Ui& ui = canvas.ui;
    const std::string situation = situation_text(session);
    const bool relayed = !session.relay().relay_text().empty();
    // Without a relay the header carries the situation itself. With one, it is left blank here and
    // drawn below, once the code box's left edge is known.
    themed_header(ui, kTitle, relayed ? std::string_view{} : std::string_view{situation}, kBlue);
    if (!relayed) {
        return;
    }
    const float box_x = code_box(canvas, shown_code);
    // What remains between the title and the code box. With the box at 444 and a title 120 wide
    // this is 444 - 10 - 160 = 274; at 16 or less the situation is left out.
    const float room = box_x - 10 - (8 + Ui::text_width(kTitle) + 32);
    if (room > 16) {
        ui.text_right(box_x - 10, 6, Ui::clip(situation, room), kMutedText);
    }
}

void draw_lobby_panels(Ui& ui, const PanelPlaces& places, bool hosting, bool car_warning) {
    lobby_panel(ui, {20, 30, 306, 280}, kBlue);
    lobby_panel(ui, places.rules, kBlue);
    lobby_panel(ui, places.car, kRed);
    lobby_panel(ui, places.session, kBlue);
    ui.text(347, 35, "RACE RULES", kText);
    ui.text_right(609, 35, hosting ? "Host controls" : "Set by host", kMutedText);
    ui.text(347, places.car.y + 5, "YOUR CAR", kText);
    if (car_warning) {
        ui.text_right(609, places.car.y + 5, "! Not allowed in this lobby", kLightRed);
    }
    ui.text(347, places.session.y + 4, "SESSION", kText);
}

// Each call advances the line counter of the row's group, so rows must be placed once each and in
// display order. Use a new placer for each pass.
DrawnRow RowPlacer::place(Slot slot, int index, const LobbyRow& row, bool selected) {
    DrawnRow drawn;
    drawn.index = index;
    drawn.selected = selected;
    drawn.label = row.label;
    drawn.value = row.value;
    drawn.enabled = row.enabled;
    drawn.adjustable = row.adjustable;
    drawn.extra_width = row.extra_width;
    // A disabled row gets no arrow, even if it would open a page.
    if (row.enabled && row.opens_page) {
        drawn.suffix = ">";
        drawn.suffix_color = drawn.selected ? kAccent : kMutedText;
    }
    drawn.look.tint = kBlue;
    switch (slot) {
    case Slot::roster_rows:
        drawn.y = 287 + 14 * static_cast<float>(roster_line_++);
        drawn.left = 26;
        drawn.value_x = 153;
        drawn.right = 312;
        drawn.look.box = kBlue;
        drawn.look.plus_minus = true;
        break;
    case Slot::car_rows:
        // Continues the `panel_places` example: a car panel at 151 puts its rows at 169, 183 and
        // 197.
        drawn.y = places_.car.y + 18 + 14 * static_cast<float>(car_line_++);
        drawn.left = 340;
        drawn.value_x = 461;
        drawn.right = 616;
        drawn.look.tint = kRed;
        break;
    case Slot::ready:
    case Slot::kick:
        drawn.y = places_.session.y + 20 + 18 * static_cast<float>(session_line_++);
        drawn.left = 342;
        drawn.value_x = 461;
        drawn.right = 614;
        // The colour depends on the label's exact text: rewording "Cancel start" where the row is
        // built would turn the button green.
        drawn.look.box = slot == Slot::kick || row.label == "Cancel start" ? kRed : kGreen;
        break;
    // Every slot without a case above is laid out in the rules panel, so a new kind of row lands
    // there until it gets its own.
    default:
        drawn.y = 48 + 14 * static_cast<float>(rules_line_++);
        drawn.left = 340;
        drawn.value_x = 461;
        drawn.right = 616;
        break;
    }
    return drawn;
}

void draw_lobby_footer(const Canvas& canvas, const FooterFacts& facts) {
    Ui& ui = canvas.ui;
    // Later tests override earlier ones: the selected row's hint gives way to the car warning on a
    // car row, and both give way to a remote problem.
    std::string hint;
    Color hint_color = kMutedText;
    if (facts.row_selected) {
        hint = facts.row_hint;
        hint_color = facts.row_hint_color;
    }
    if (facts.car_row && !facts.car_warning.empty()) {
        hint = facts.car_warning;
        hint_color = kError;
    }
    if (!facts.remote_problem.empty()) {
        hint = facts.remote_problem;
        hint_color = kError;
    }
    // Away from the car rows the car warning only fills an empty line; it does not displace a
    // row's hint.
    if (hint.empty() && !facts.car_warning.empty()) {
        hint = facts.car_warning;
        hint_color = kError;
    }
    // Last in line: the scrolling help appears only when nothing else is to be said and the roster
    // has nine lines or more.
    if (hint.empty() && facts.roster_row && facts.roster_lines >= 9) {
        hint = "{Left/Right}: scroll grid   {L1}/{R1}: jump ten rows";
        hint_color = kMutedText;
    }
    // `covered` hides the hint alone; the actions below are still drawn and clickable.
    if (!hint.empty() && !facts.covered) {
        ui.text_center(316, Ui::clip(hint, 600), hint_color);
    }
    footer_actions(ui, "{Up/Down}: choose   {Left/Right}: change   {Cross}: confirm",
                   {{"{Triangle}: leave", 0}}, canvas.hits, hit_footer, canvas.pointer);
    ui.fill(0, ui.height - 16, ui.width, 1, kLobbyBorder);
}

namespace {

// Leaves 4 at each side, 17 above for the card's title and 15 below. The 130 by 81 course card at
// (28, 193) gives a picture of 122 by 49 at (32, 210).
UiRect card_picture(const UiRect& card) {
    return {card.x + 4, card.y + 17, card.w - 8, card.h - 32};
}

void draw_cards(const Canvas& canvas, const PageView& view, PageDrawn& drawn) {
    // A card that is not shown leaves its picture area in `drawn` untouched.
    if (view.course.shown) {
        const UiRect card{28, 193, 130, 81};
        card_frame(canvas, card, "COURSE", view.course.name, view.course.row,
                   view.course.row == view.selected, view.course.clickable, kBlue);
        drawn.course_picture = card_picture(card);
    }
    if (view.car.shown) {
        const UiRect card{164, 193, 148, 81};
        card_frame(canvas, card, "YOUR CAR", view.car.name, view.car.row,
                   view.car.row == view.selected, view.car.clickable, kRed);
        drawn.car_picture = card_picture(card);
    }
}

void draw_rows(const Canvas& canvas, const PageView& view, PageDrawn& drawn) {
    RowPlacer placer(panel_places(view.layout, view.hosting));
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const Row& place = view.rows[i];
        // The roster draws itself, and guests have no removal row. Skipping before `place` keeps
        // the line counters from leaving a gap.
        if (place.slot == Slot::roster || (place.slot == Slot::kick && !view.hosting)) {
            continue;
        }
        // `shown` must match `rows` in length and order. The index counts skipped rows too, since
        // `selected` refers to the full list.
        const LobbyRow& row = view.shown[i];
        const int index = static_cast<int>(i);
        const DrawnRow placed = placer.place(place.slot, index, row, index == view.selected);
        draw_row(canvas, placed);
        // Records where the row landed, for rows that belong to the screen or reserve extra width.
        if (is_screen_row(place.slot) || row.extra_width > 0) {
            drawn.extras.push_back({place.value, placed.y, placed.value_x, row.adjustable});
        }
    }
}

}  // namespace

PageDrawn draw_lobby_page(const Canvas& canvas, const net::Session& session, const PageView& view,
                          RosterView& roster) {
    PageDrawn drawn;
    draw_lobby_header(canvas, session, view.code);
    // Panels come before the roster, cards and rows because they are filled areas that would cover
    // them.
    draw_lobby_panels(canvas.ui, panel_places(view.layout, view.hosting), view.hosting,
                      view.car_warning);
    // Row 0 stands for the roster as a whole.
    roster.draw(canvas, session, view.roster, view.selected == 0);
    draw_cards(canvas, view, drawn);
    draw_rows(canvas, view, drawn);
    draw_lobby_footer(canvas, view.footer);
    return drawn;
}

}  // namespace trov::lobby
