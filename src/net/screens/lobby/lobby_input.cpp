/*
 * Turns pad, pointer and keyboard input into lobby actions, one update at a time. lobby_update
 * does the session work first and then lets one handler consume the input: the Discord prompt, a
 * text edit, a modal, or the current page. On the start and lobby pages the queued pointer actions
 * go first, and the pad is read only if they did not end the page's turn. Pointer actions are
 * resolved against hits, and both kinds of input share selected, kick_armed and the roster scroll
 * state.
 */
#include <SDL3/SDL_events.h>

#include <algorithm>
#include <utility>

#include "app/ui/text_entry.h"
#include "net/screens/lobby/online_lobby.h"
#include "net/session/session.h"

namespace trov {
namespace {

using Kind = PointerInput::Action::Kind;

/// The roster list on the canvas; drags and the wheel scroll it only from in here.
constexpr UiRect kRosterView{30, 60, 289, 112};
// Three roster lines, which are drawn 14 apart.
constexpr float kWheelStep = 42;

}  // namespace

void OnlineLobby::lobby_update(MenuInput& input) {
    // Still set from the update in which poll_session raised it, so this branch runs once, on the
    // first update after the race. Clearing pointer discards actions queued before the lobby came
    // back.
    if (race_started) {
        race_started = false;
        input.swallow = true;
        pointer = {};
        back_from_race();
    }
    poll_session();
    if (race_started) {
        return;
    }
    side_frame();
    readiness_checks();
    if (page != 0 && !session_.is_open()) {
        to_start();
    }
    open_launch_session();
    announce_session();
    run_script();
    discord_frame();
    // An unanswered invitation holds back the editor and every page, so a press meant for the
    // prompt cannot also act beneath it.
    if (discord_join) {
        update_discord_prompt(input);
        return;
    }
    if (editing) {
        edit_frame(input);
        return;
    }
    if (page == 0) {
        start_page_input(input);
    } else if (modal_open()) {
        modal_update(input);
    } else if (page == 1) {
        lobby_page_input(input);
    } else {
        side_page_update(input);
    }
}

void OnlineLobby::start_page_input(MenuInput& input) {
    if (start_pointer(input)) {
        return;
    }
    const int total = start_row_count();
    // Wraps at both ends. With 5 rows, moving up from 0 gives (0 + 5 - 1) % 5 = 4; the second
    // addition covers a negative remainder. The total must not be zero.
    selected = ((selected + total + input.vertical()) % total + total) % total;
    if (input.was_pressed(PadButton::Triangle)) {
        leave_screen();
        return;
    }
    // The last row is not a screen row. With a total of 9 and start_screen_rows at 6, rows 6 and 7
    // qualify and 8 does not. start_rows() is indexed from the first of them, hence the
    // subtraction below.
    const int screen_rows = total - start_screen_rows - 1;
    const bool screen_row =
        selected >= start_screen_rows && selected < start_screen_rows + screen_rows;
    if (input.horizontal() != 0 && screen_row) {
        const std::vector<LobbyRow> own = start_rows();
        const LobbyRow& row = own[static_cast<std::size_t>(selected - start_screen_rows)];
        if (row.adjustable) {
            start_row_action(row.id, input.horizontal());
            remember();
            return;
        }
    }
    const bool circle = input.was_pressed(PadButton::Circle);
    if (input.was_pressed(PadButton::Cross) || circle) {
        start_action(selected, circle);
    }
}

/// True when an action ended the page's input for this frame.
bool OnlineLobby::start_pointer(MenuInput&) {
    const int total = start_row_count();
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != Kind::hover && action.kind != Kind::tap) {
            continue;
        }
        const bool tap = action.kind == Kind::tap;
        const HitList::Hit* hit = hits.at(action.x, action.y);
        if (hit == nullptr || hit->id < 0) {
            continue;
        }
        // Ids up to hit_right mark parts of a row, with the row index in value. The range check
        // discards an index that no longer exists.
        if (hit->id <= hit_right && hit->value >= 0 && hit->value < total) {
            if (!tap) {
                // Hovering selects without acting. An armed removal survives only while the
                // pointer stays on the same row.
                kick_armed = kick_armed && hit->value == selected;
                selected = hit->value;
                continue;
            }
            if (hit->value != selected) {
                kick_armed = false;
                selected = hit->value;
                // A touch has no hover to show what is selected, so the first tap on a row body
                // only selects it and a second one acts. Mouse clicks and arrow hits act at once.
                if (hit->id == hit_row && action.touch) {
                    return true;
                }
            }
            start_action(hit->value, false);
            return true;
        }
        if (hit->id == hit_footer && tap) {
            if (hit->value == 1) {
                leave_screen();
            } else if (hit->value == 0) {
                start_action(selected, false);
            } else if (hit->value < 0) {
                // Negative values name a row directly: -1 is row 0 and -3 is row 2.
                start_action(-1 - hit->value, false);
            }
            return true;
        }
        if (hit->id == hit_code && tap) {
            copy_code();
        }
    }
    return false;
}

void OnlineLobby::close_to_start() {
    session_.close();
    to_start();
    set_status("Left the session", false);
}

void OnlineLobby::lobby_page_input(MenuInput& input) {
    if (lobby_pointer(input)) {
        return;
    }
    clamp_roster_scroll();
    const int count = static_cast<int>(rows().size());
    // Row 0 is the scroll row, which is drawn only from nine roster lines on. A guest's last row
    // is the removal row, which is not drawn for guests, so the pad must not reach it.
    const int first = roster_rows(session_) < 9 ? 1 : 0;
    const int last = session_.hosting() ? count - 1 : count - 2;
    // The row count may have changed since the last frame, so the old selection is clamped before
    // it moves. With first 1 and last 6, moving up from 1 gives (0 - 1) % 6 = -1, then 5, so row
    // 6.
    const int before = std::clamp(selected, first, last);
    const int span = last - first + 1;
    selected = first + ((before - first + input.vertical()) % span + span) % span;
    // Moving away withdraws an armed removal, so the confirming press has to come on the same row.
    if (selected != before) {
        kick_armed = false;
    }
    if (input.was_pressed(PadButton::Triangle)) {
        close_to_start();
        return;
    }
    int step = input.horizontal();
    if (input.was_pressed(PadButton::R1)) {
        // The shoulder buttons replace the single step from the direction keys with a jump of ten.
        step = 10;
    } else if (input.was_pressed(PadButton::L1)) {
        step = -10;
    }
    const bool press = input.was_pressed(PadButton::Cross);
    if (step != 0 || press) {
        lobby_action(selected, step, press);
        if (page != 1) {
            // After a page change the drag's end may never arrive here, and a leftover anchor
            // would become the starting point of the next drag.
            drag_anchor = -1;
        }
    }
}

/// True when an action took the lobby away from its page.
bool OnlineLobby::lobby_pointer(MenuInput&) {
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        switch (action.kind) {
        case Kind::drag:
            // Only the start point is tested, so a drag may leave the list and still scroll it.
            if (kRosterView.contains(action.start_x, action.start_y)) {
                if (drag_anchor < 0) {
                    // The scroll position is stored once per drag, with -1 meaning none, and each
                    // move is measured from it. With an anchor of 56, a finger going from 100 to
                    // 72 gives 56 + 28 = 84. Only the lower bound is applied here;
                    // lobby_page_input calls clamp_roster_scroll afterwards.
                    drag_anchor = roster_scroll;
                }
                roster_scroll = std::max(drag_anchor - (action.y - action.start_y), 0.0f);
            }
            break;
        case Kind::scroll:
            if (pointer.hover_valid && kRosterView.contains(pointer.hover_x, pointer.hover_y)) {
                roster_scroll = std::max(roster_scroll - kWheelStep * action.amount, 0.0f);
            }
            break;
        case Kind::drag_end:
            drag_anchor = -1;
            break;
        case Kind::hover:
        case Kind::tap: {
            const HitList::Hit* hit = hits.at(action.x, action.y);
            // Acting does not end the loop by itself; later actions are dropped only if the page
            // changed, since their hits belong to the lobby page.
            if (hit != nullptr && hit->id >= 0 && lobby_hit(action, *hit) && page != 1) {
                return true;
            }
            break;
        }
        case Kind::back:
            break;
        }
    }
    return page != 1;
}

/// True when the hit acted.
bool OnlineLobby::lobby_hit(const PointerInput::Action& action, const HitList::Hit& hit) {
    const bool tap = action.kind == Kind::tap;
    const int count = static_cast<int>(rows().size());
    if (hit.id <= hit_right && hit.value >= 0 && hit.value < count) {
        if (hit.value != selected) {
            kick_armed = false;
            selected = hit.value;
            if (!tap || (hit.id == hit_row && action.touch)) {
                return false;
            }
        } else if (!tap) {
            return false;
        }
        // Arrow hits change the value by one without a press; the row body presses with a step of
        // 0.
        const int step = hit.id == hit_left ? -1 : hit.id == hit_right ? 1 : 0;
        lobby_action(hit.value, step, hit.id == hit_row);
        return true;
    }
    if (hit.id == hit_footer && tap) {
        if (hit.value < 0) {
            lobby_action(-1 - hit.value, 0, true);
        } else {
            close_to_start();
        }
        return true;
    }
    if (hit.id == hit_code && tap) {
        copy_code();
    }
    return false;
}

void OnlineLobby::lobby_event(MenuInput& input, const SDL_Event& event) {
    const bool taken = page >= 2 && side_page_event(event);
    if (!taken) {
        pointer.event(event);
    }
    if (!editing) {
        return;
    }
    // While the on-screen keyboard is open, typed keys are kept from counting as menu presses too.
    // Arrow keys are let through.
    if (keyboard.is_open() && event.type == SDL_EVENT_KEY_DOWN) {
        const SDL_Keycode key = event.key.key;
        const bool arrow =
            key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
        if (!arrow) {
            input.swallow = true;
        }
    }
    const EditResult result = text_field_event(event, edit_target(), !keyboard.is_open());
    if (result == EditResult::accept) {
        end_edit(input, true);
    } else if (result == EditResult::cancel) {
        end_edit(input, false);
    }
}

bool OnlineLobby::lobby_clickable(float x, float y) {
    if (page >= 2) {
        // The side page answers in two bits: 0x100 says it has an opinion, bit 0 holds it. Without
        // 0x100 the general checks decide.
        const std::uint32_t answer = side_page_clickable(x, y);
        if ((answer & 0x100u) != 0) {
            return (answer & 1u) != 0;
        }
    }
    if (keyboard.is_open()) {
        return keyboard.clickable(x, y);
    }
    const HitList::Hit* hit = hits.at(x, y);
    if (hit == nullptr) {
        return false;
    }
    // Other hits may still be listed under an open question, but only its two answers count.
    if (discord_join || (page != 0 && modal_open())) {
        return hit->id == hit_join || hit->id == hit_stay;
    }
    return true;
}

}  // namespace trov
