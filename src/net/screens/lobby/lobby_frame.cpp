/*
 * Runs one frame of the online lobby and gives the input to a single owner. lobby_update first
 * services the session, launch requests and Discord, then picks the first that applies: a waiting
 * invitation, an active text edit, the start page, a modal question, the lobby page or a side
 * page. The start and lobby pages read input into command values, which the methods here carry
 * out. Events that lobby_event queues in pointer wait there until an update consumes them.
 */
#include <SDL3/SDL_events.h>

#include <algorithm>
#include <utility>

#include "net/screens/lobby/online_lobby.h"
#include "net/screens/lobby/pages/lobby_page_input.h"
#include "net/screens/lobby/pages/start_page.h"
#include "net/screens/lobby/parts/lobby_rows.h"

namespace trov {

void OnlineLobby::lobby_update(MenuInput& input) {
    // poll_session can raise this flag, and the update then stops early. The next call finds it
    // still set and treats that as the return from the race, dropping leftover input before the
    // menu sees it.
    if (race_started) {
        race_started = false;
        input.swallow_press();
        pointer = {};
        back_from_race();
    }
    poll_session();
    if (race_started) {
        return;
    }
    sides_.side_frame();
    readiness_checks();
    // Pages other than the start page need an open session. This runs before the dispatch below,
    // so a session lost in poll_session never reaches their input code.
    if (page != 0 && !session_.is_open()) {
        to_start();
    }
    open_launch_session();
    announcement.frame(session_, !fields.server.empty());
    hooks_.run_script();
    discord_frame();
    if (invitation.waiting()) {
        update_discord_prompt(input);
        return;
    }
    if (editor.editing()) {
        if (const std::optional<bool> keep =
                editor.frame(input, pointer, hits, fields.of(editor.edit()))) {
            end_edit(input, *keep);
        }
        return;
    }
    if (page == 0) {
        start_page_input(input);
    } else if (modal_.asking(page)) {
        if (std::optional<std::string> answered = modal_.answer(input, pointer, hits)) {
            set_status(std::move(*answered), false);
        }
    } else if (page == 1) {
        lobby_page_input(input);
    } else {
        sides_.side_page_update(input);
    }
}

void OnlineLobby::start_page_input(MenuInput& input) {
    const lobby::StartCommand command =
        lobby::read_start_page(input, pointer, hits, view_.start_rows(), selected);
    if (command.disarmed) {
        kick.disarm();
    }
    for (int i = 0; i < command.copies; ++i) {
        copy_code();
    }
    switch (command.kind) {
    case lobby::StartCommand::Kind::act:
        start_action(command.row, command.alt);
        break;
    case lobby::StartCommand::Kind::adjust:
        view_.start_row_action(command.id, command.step);
        remember();
        break;
    case lobby::StartCommand::Kind::leave:
        host_.leave_screen();
        break;
    case lobby::StartCommand::Kind::none:
        break;
    }
}

void OnlineLobby::lobby_page_input(MenuInput& input) {
    // The queue is emptied before the loop, so an early return drops the remaining actions instead
    // of replaying them next frame.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (roster.pointer(action, pointer)) {
            continue;
        }
        if (action.kind != PointerInput::Action::Kind::hover &&
            action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const int count = static_cast<int>(rows().size());
        if (!carry(lobby::read_lobby_hit(action, hits, count, selected))) {
            return;
        }
    }
    if (page != 1) {
        return;
    }
    roster.clamp(roster_lines());
    const int count = static_cast<int>(rows().size());
    // Row 0 takes part only from nine roster lines on. A guest's last row is left out: with 12
    // rows the host ends at 11, a guest at 10.
    const int first = roster_lines() < 9 ? 1 : 0;
    const int last = session_.hosting() ? count - 1 : count - 2;
    const lobby::PageCommand command = lobby::read_lobby_buttons(input, first, last, selected);
    const bool stayed = carry(command);
    if (command.kind == lobby::PageCommand::Kind::act && !stayed) {
        roster.end_drag();
    }
}

// The result tells the caller whether to go on with the lobby page; an act or leave may have
// changed it.
bool OnlineLobby::carry(const lobby::PageCommand& command) {
    if (command.disarmed) {
        kick.disarm();
    }
    switch (command.kind) {
    case lobby::PageCommand::Kind::act:
        lobby_action(command.row, command.step, command.press);
        break;
    case lobby::PageCommand::Kind::leave:
        leave();
        break;
    case lobby::PageCommand::Kind::copy_code:
        copy_code();
        return true;
    case lobby::PageCommand::Kind::none:
        return true;
    }
    return page == 1;
}

void OnlineLobby::lobby_event(MenuInput& input, const SDL_Event& event) {
    const bool taken = page >= 2 && sides_.side_page_event(event);
    if (!taken) {
        pointer.event(event);
    }
    if (!editor.editing()) {
        return;
    }
    if (const std::optional<bool> keep = editor.event(input, event, fields.of(editor.edit()))) {
        end_edit(input, *keep);
    }
}

bool OnlineLobby::lobby_clickable(float x, float y) {
    if (page >= 2) {
        // Bit 0x100 means the side page has decided and bit 0 is its verdict: 0x101 is clickable,
        // 0x100 is not, and 0 falls through to the checks below.
        const std::uint32_t answer = sides_.side_page_clickable(x, y);
        if ((answer & 0x100u) != 0) {
            return (answer & 1u) != 0;
        }
    }
    if (editor.keyboard().is_open()) {
        return editor.keyboard().clickable(x, y);
    }
    const HitList::Hit* hit = hits.at(x, y);
    if (hit == nullptr) {
        return false;
    }
    if (invitation.waiting() || (page != 0 && modal_.asking(page))) {
        return hit->id == lobby::hit_join || hit->id == lobby::hit_stay;
    }
    return true;
}

}  // namespace trov
