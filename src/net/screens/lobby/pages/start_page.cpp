/*
 * Draws the start page as one list, with fixed rows first, then the screen's own rows, then Back,
 * and turns a frame of input into a StartCommand. A row is known by its place in that list:
 * drawing stores the index in the hit, and reading returns it as the row to act on. Pointer
 * actions are read first, and the buttons count only if no tap has ended the frame's input. The
 * same command passes through both stages, so copies and a moved selection noted early are kept.
 */
#include "net/screens/lobby/pages/start_page.h"

#include <utility>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "net/relay/session_codes.h"
#include "net/screens/lobby/parts/field_editor.h"

namespace trov::lobby {

using namespace lobby_look;

namespace {

using Kind = PointerInput::Action::Kind;

struct StartLine {
    std::string label;
    std::string value;
};

// The number of fixed lines must equal start_screen_rows, which the reader subtracts to find a
// screen row. Adding or moving a line here also changes the index that its hit and command carry.
std::vector<StartLine> start_lines(const StartView& view) {
    const Fields& fields = view.fields;
    std::vector<StartLine> lines{
        {"Create a session",
         fields.server.empty() ? "Needs a relay server" : "Get a code to share"},
        {"Join with a code",
         fields.code.empty() ? "Enter a code" : net::format_code(net::normalize_code(fields.code))},
        {"Host by address (LAN / port forward)", "UDP port " + std::to_string(view.port)},
        {"Join by address", fields.address.empty() ? "Enter an address" : fields.address},
        {"Name", fields.name},
        {"Relay server", fields.server.empty() ? "None" : fields.server},
    };
    for (const LobbyRow& row : view.screen_rows) {
        lines.push_back({row.label, row.value});
    }
    lines.push_back({"Back", {}});
    return lines;
}

void start_footer(const Canvas& canvas, const StartView& view) {
    Ui& ui = canvas.ui;
    const bool editing = view.edit_row >= 0;
    // While a field is edited with the keyboard open, neither footer is drawn. The typing hints
    // add no hits, so the footer can be clicked only when nothing is being edited.
    if (editing && !view.keyboard_open) {
        ui.footer(view.edit_joins
                      ? "Type, Enter to join, Esc to cancel (pad: up/down letter, right add, "
                        "left delete, A join)"
                      : "Type, Enter to finish, Esc to cancel (pad: up/down letter, right add, "
                        "left delete, A done)");
    } else if (!editing) {
        // The 0 and 1 are the hit values that start_pointer reads back: 0 acts on the selected row
        // and 1 leaves.
        footer_actions(ui, "{Up/Down}: choose", {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}},
                       canvas.hits, hit_footer, canvas.pointer);
    }
}

int total_rows(const std::vector<LobbyRow>& screen_rows) {
    // The extra one is the Back row.
    return start_screen_rows + static_cast<int>(screen_rows.size()) + 1;
}

/// Taps and moves; true when one of them ended the page's input for this frame.
bool start_pointer(PointerInput& pointer, const HitList& hits, int total, int& selected,
                   StartCommand& command) {
    // Empties the queue before the loop, so actions that follow a deciding tap are dropped instead
    // of being read next frame.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != Kind::hover && action.kind != Kind::tap) {
            continue;
        }
        const bool tap = action.kind == Kind::tap;
        const HitList::Hit* hit = hits.at(action.x, action.y);
        if (hit == nullptr || hit->id < 0) {
            continue;
        }
        if (hit->id <= hit_right && hit->value >= 0 && hit->value < total) {
            if (!tap) {
                // Once set, the flag stays set, even if a later hover in the same frame returns to
                // the first row.
                command.disarmed = command.disarmed || hit->value != selected;
                selected = hit->value;
                continue;
            }
            if (hit->value != selected) {
                command.disarmed = true;
                selected = hit->value;
                // A first touch on a row's body only selects it, yet it still ends the input, so a
                // button press in the same frame does nothing.
                if (hit->id == hit_row && action.touch) {
                    return true;
                }
            }
            command.kind = StartCommand::Kind::act;
            command.row = hit->value;
            return true;
        }
        if (hit->id == hit_footer && tap) {
            if (hit->value == 1) {
                command.kind = StartCommand::Kind::leave;
            } else if (hit->value == 0) {
                command.kind = StartCommand::Kind::act;
                command.row = selected;
            } else if (hit->value < 0) {
                // Negative values name a row directly: -1 is row 0 and -2 is row 1.
                command.kind = StartCommand::Kind::act;
                command.row = -1 - hit->value;
            }
            return true;
        }
        if (hit->id == hit_code && tap) {
            // Counted without ending the input, so a later tap in the same frame can still act.
            ++command.copies;
        }
    }
    return false;
}

}  // namespace

void draw_start_page(const Canvas& canvas, const StartView& view) {
    Ui& ui = canvas.ui;
    themed_header(ui, "ONLINE BATTLE", view.hint, kBlue);
    const std::vector<StartLine> lines = start_lines(view);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int index = static_cast<int>(i);
        // Rows are 24 apart, with 10 more after the fourth: index 3 is at 118 and index 4 at 152.
        const float y = 46 + 24 * static_cast<float>(i) + (index > 3 ? 10 : 0);
        const UiRect rect{40, y - 6, 560, 21};
        const bool is_selected = index == view.selected;
        if (is_selected) {
            ui.fill_round(rect.x, rect.y, rect.w, rect.h, 4, kSelection);
        } else if (hovering(canvas.pointer, rect)) {
            ui.frame_round(rect.x, rect.y, rect.w, rect.h, 4, 1, kLobbyBorder);
        }
        canvas.hits.add(rect, hit_row, index);
        ui.text(56, y, lines[i].label, is_selected ? kAccent : kText);
        // The row being edited shows the text typed so far, with an underscore as its cursor, in
        // place of the stored value.
        if (index == view.edit_row) {
            ui.text(330, y, Ui::clip(view.edit_text + "_", 260), kAccent);
        } else {
            ui.text(330, y, Ui::clip(lines[i].value, 260), kMutedText);
        }
    }
    start_footer(canvas, view);
    ui.text_center(298, "Codes need no port forwarding. Players connect directly when they can,",
                   kMutedText);
    ui.text_center(310, "or through the relay server.", kMutedText);
}

StartCommand read_start_page(MenuInput& input, PointerInput& pointer, const HitList& hits,
                             const std::vector<LobbyRow>& screen_rows, int& selected) {
    StartCommand command;
    const int total = total_rows(screen_rows);
    if (start_pointer(pointer, hits, total, selected, command)) {
        return command;
    }
    // Wraps at both ends: with 9 rows, a step of -1 from row 0 gives (0 + 9 - 1) % 9 = 8. An index
    // left too high by a shorter list is brought back into range as well.
    selected = ((selected + total + input.vertical()) % total + total) % total;
    if (input.was_pressed(PadButton::Triangle)) {
        command.kind = StartCommand::Kind::leave;
        return command;
    }
    // Negative on the fixed rows and equal to the number of screen rows on Back, so the range
    // check below rules out both.
    const int own = selected - start_screen_rows;
    const bool screen_row = own >= 0 && own < static_cast<int>(screen_rows.size());
    if (input.horizontal() != 0 && screen_row) {
        const LobbyRow& row = screen_rows[static_cast<std::size_t>(own)];
        if (row.adjustable) {
            command.kind = StartCommand::Kind::adjust;
            // Adjusting names the row by its id, unlike acting, which uses the index in the page's
            // list.
            command.id = row.id;
            command.step = input.horizontal();
            return command;
        }
    }
    // Left or right on a row that cannot be adjusted falls through to here, so Cross or Circle
    // pressed in the same frame still counts.
    const bool circle = input.was_pressed(PadButton::Circle);
    if (input.was_pressed(PadButton::Cross) || circle) {
        command.kind = StartCommand::Kind::act;
        command.row = selected;
        command.alt = circle;
    }
    return command;
}

}  // namespace trov::lobby
