/*
 * Redraws the whole screen from current state: the page first, then the keyboard, questions,
 * invitation, overlay and status line on top of it. For the lobby page, page_view gathers session,
 * race and view facts into one plain structure, which the page drawing turns into rows and a
 * footer. The drawing hands back where pictures and row extras belong, and the view then fills
 * those places in. Hit areas are rebuilt along the way, so taps are matched against what was last
 * drawn.
 */
#include "app/ui/ui.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/screens/lobby/pages/lobby_page.h"
#include "net/screens/lobby/pages/start_page.h"
#include "net/screens/lobby/parts/lobby_rows.h"
#include "net/screens/lobby/parts/self_ready.h"
#include "net/screens/lobby/parts/shown_code.h"
#include "net/version/compat_texts.h"

namespace trov {

void OnlineLobby::lobby_render(Ui& ui) {
    ui.clear();
    // Emptied together with the picture; areas kept from the previous frame would still answer
    // taps for rows that have moved or gone.
    hits.clear();
    const lobby::Canvas canvas{ui, hits, pointer};
    if (page == 0) {
        const bool editing = editor.editing();
        lobby::StartView view{fields};
        view.port = port;
        view.hint = view_.start_hint();
        view.screen_rows = view_.start_rows();
        view.selected = selected;
        // While nothing is edited the row is -1, which matches no row, and the text stays empty.
        view.edit_row = editing ? editor.row() : -1;
        view.edit_text = editing ? fields.of(editor.edit()) : std::string();
        view.keyboard_open = editor.keyboard().is_open();
        view.edit_joins = editor.after() != After::nothing;
        lobby::draw_start_page(canvas, view);
    } else if (page == 1) {
        render_lobby(ui);
    } else {
        sides_.side_page_render(ui);
    }
    if (editor.keyboard().is_open()) {
        editor.keyboard().draw(ui, fields.of(editor.edit()));
    }
    // Questions belong to the pages after the start page, and are drawn after the page so that
    // they cover it.
    if (page != 0 && modal_.asking(page)) {
        modal_.draw_question(ui, hits, pointer);
    }
    if (invitation.waiting()) {
        invitation.draw(canvas);
    }
    modal_.draw_overlay(ui);
    if (!status.empty()) {
        ui.text_center(328, Ui::clip(status, 600),
                       status_error ? lobby_look::kError : lobby_look::kOk);
    }
}

void OnlineLobby::render_lobby(Ui& ui) {
    // Built before the drawing call because it also clamps the roster's scroll position, which
    // draw_lobby_page then reads from roster.
    const lobby::PageView view = page_view();
    const lobby::PageDrawn drawn =
        lobby::draw_lobby_page({ui, hits, pointer}, session_, view, roster);
    if (view.course.shown) {
        // The host shows its own current choice; a client shows the course from the settings the
        // session holds. page_view makes the same split for the course name and laps, so card and
        // rows agree.
        const std::string id =
            session_.hosting() ? race.course_label() : session_.settings().course;
        view_.draw_course_card(ui, id, drawn.course_picture);
    }
    if (view.car.shown) {
        view_.draw_car_card(ui, drawn.car_picture);
    }
    for (const lobby::PageDrawn::Extra& extra : drawn.extras) {
        view_.draw_row_extra(ui, extra.value, extra.y, extra.x, extra.adjustable);
    }
}

lobby::PageView OnlineLobby::page_view() {
    lobby::PageView view;
    const bool hosting = session_.hosting();
    view.layout = view_.lobby_layout();
    view.hosting = hosting;
    view.code = lobby::shown_code(session_, fields.code);
    view.rows = lobby::lobby_rows(view.layout);
    view.selected = selected;
    view.roster = roster_content();

    lobby::FixedFacts facts;
    facts.hosting = hosting;
    facts.course_name =
        race.course_name(hosting ? race.course_label() : session_.settings().course);
    facts.laps = hosting ? race.laps : session_.settings().laps;
    facts.ghost_ms = shown_ghost_ms();
    facts.wait = net::relay_wait_text(session_.relay().wait());
    // False for a host, which has no ready mark to toggle on this row; everyone_ready is the
    // host's counterpart and is false for a client.
    facts.ready = !hosting && lobby::self_ready(session_);
    facts.everyone_ready = hosting && session_.all_ready();
    facts.can_ready = session_.is_open() && session_.self_id() >= 0;
    // Exactly one entry is pushed for each row, whichever branch runs, so shown[i] describes
    // rows[i]. The footer below relies on this when it indexes shown with the selected row.
    for (const Row& row : view.rows) {
        if (row.slot == Slot::kick) {
            view.shown.push_back(kick.row(session_));
        } else if (lobby::is_screen_row(row.slot)) {
            view.shown.push_back(view_.lobby_row(row.value));
        } else {
            view.shown.push_back(lobby::fixed_row(row.slot, facts));
        }
    }

    view.course = {!facts.course_name.empty(), facts.course_name,
                   lobby::row_index(view.rows, Slot::course, 0), hosting};
    const std::string car_name = view_.car_card_name();
    // front() on an empty list is undefined, so a layout without car rows uses 0 here. The card is
    // not shown in that case, so the 0 points at nothing.
    const int car_row = view.layout.car.empty()
                            ? 0
                            : lobby::row_index(view.rows, Slot::car_rows, view.layout.car.front());
    view.car = {!car_name.empty() && !view.layout.car.empty(), car_name, car_row,
                !lobby::self_ready(session_)};

    const std::string warning = view_.car_warning();
    view.car_warning = !warning.empty();
    lobby::FooterFacts& footer = view.footer;
    // The selection can lie outside the rows, for instance after the list has become shorter; the
    // footer then keeps its default row facts.
    if (selected >= 0 && selected < static_cast<int>(view.rows.size())) {
        const Row& place = view.rows[static_cast<std::size_t>(selected)];
        footer.row_selected = place.slot != Slot::roster;
        footer.car_row = place.slot == Slot::car_rows;
        footer.row_hint = view.shown[static_cast<std::size_t>(selected)].hint;
        footer.row_hint_color = view.shown[static_cast<std::size_t>(selected)].hint_color;
    }
    footer.roster_row = selected == 0;
    footer.car_warning = warning;
    // Problems with the remote cars are looked up once this player has a place: as host, or as a
    // client whose id is zero or more.
    if (session_.is_open() && (hosting || session_.self_id() >= 0)) {
        footer.remote_problem = view_.remote_problem();
    }
    footer.roster_lines = roster_lines();
    footer.covered = modal_.busy();
    return view;
}

lobby::RosterView::Content OnlineLobby::roster_content() {
    // Clamped before the window is taken, so a roster that has shrunk since the last frame cannot
    // leave the window scrolled past its end.
    roster.clamp(roster_lines());
    lobby::RosterView::Content content;
    const std::vector<net::Player>& players = session_.roster();
    const lobby::RosterView::Window shown = roster.window(static_cast<int>(players.size()));
    // player_end is exclusive: first 2 and player_end 5 give players 2, 3 and 4. Both lists are
    // filled in step and start at the first visible player, so entry 0 here is player 2.
    for (int i = shown.first; i < shown.player_end; ++i) {
        const net::Player& player = players[static_cast<std::size_t>(i)];
        content.cars.push_back(view_.roster_car(player));
        content.ready.push_back(player.ready);
    }
    content.extra_title = view_.roster_extra_title();
    content.extras = view_.roster_extras(shown.extras_first, shown.extras_end);
    content.ghost_ms = shown_ghost_ms();
    content.total = roster_lines();
    return content;
}

}  // namespace trov
