/*
 * Edits one start page text at a time, directly in the field it belongs to, with a backup for
 * cancelling. begin_edit opens the input, edit_frame runs it by game keyboard or by taps, and
 * end_edit closes it, saves, and may go on to a join or to a second edit.
 */
#include <array>
#include <utility>

#include "app/ui/text_entry.h"
#include "net/screens/lobby/online_lobby.h"

namespace trov {
namespace {

// Indexed by the numeric value of Edit, so the order here has to follow that enumeration.
constexpr std::array<const char*, 4> kTitles{"Address", "Name", "Session code", "Relay server"};

}  // namespace

std::string& OnlineLobby::edit_target() {
    switch (edit) {
    case Edit::address:
        return address;
    case Edit::name:
        return name;
    case Edit::code:
        return code;
    case Edit::server:
        break;
    }
    return server;
}

int OnlineLobby::edit_row() const {
    switch (edit) {
    case Edit::address:
        return start_join_address;
    case Edit::name:
        return start_name;
    case Edit::code:
        return start_join_code;
    case Edit::server:
        break;
    }
    return start_server;
}

void OnlineLobby::begin_edit(Edit field, After then) {
    edit = field;
    after = then;
    editing = true;
    // Copied before the suggested server is filled in, so cancelling brings back the empty field
    // and not the suggestion.
    edit_backup = edit_target();
    if (edit == Edit::server && server.empty()) {
        server = suggested_server();
    }
    text_window = window();
    const bool own_keyboard = game_keyboard();
    start_text_input(text_window, own_keyboard, 0);
    if (own_keyboard) {
        keyboard.open(kTitles[static_cast<std::size_t>(edit)],
                      after == After::nothing ? "OK" : "Join", edit == Edit::code);
    }
}

void OnlineLobby::end_edit(MenuInput& input, bool keep) {
    if (!keep) {
        edit_target() = edit_backup;
    }
    if (edit == Edit::name) {
        name_changed(name);
        if (name.empty()) {
            name = default_name();
        }
    }
    editing = false;
    keyboard.open_ = false;
    stop_text_input(text_window);
    input.swallow = true;
    remember();
    // Cleared before anything else can begin: the begin_edit further down sets after anew, and
    // clearing it later would lose that join.
    const After then = std::exchange(after, After::nothing);
    if (!keep) {
        return;
    }
    if (then == After::join_address && !address.empty()) {
        join();
    } else if (then == After::join_code && !code.empty()) {
        if (!server.empty()) {
            join_code();
        } else if (edit != Edit::server) {
            // With a code but no server, the server is edited next and its acceptance joins. edit
            // still names the field just closed, so a server left empty ends the chain instead of
            // reopening itself.
            begin_edit(Edit::server, After::join_code);
        }
    }
}

void OnlineLobby::edit_pointer(MenuInput& input) {
    // Taking the list leaves pointer.actions empty, so the tap that closes the edit is not handled
    // a second time as a press on a row.
    for (const PointerInput::Action& action : std::exchange(pointer.actions, {})) {
        if (action.kind != PointerInput::Action::Kind::tap) {
            continue;
        }
        const HitList::Hit* hit = hits.at(action.x, action.y);
        // A tap on the row being edited keeps the edit open. Any other tap, even one that hits
        // nothing, accepts the text.
        if (hit != nullptr && hit->id == hit_row && hit->value == edit_row()) {
            continue;
        }
        end_edit(input, true);
        return;
    }
}

void OnlineLobby::edit_frame(MenuInput& input) {
    if (!keyboard.is_open()) {
        edit_pointer(input);
        return;
    }
    const std::vector<PointerInput::Action> actions = std::exchange(pointer.actions, {});
    const EditResult result = keyboard.update(input, actions, edit_target());
    if (result != EditResult::editing) {
        end_edit(input, result == EditResult::accept);
    }
}

}  // namespace trov
