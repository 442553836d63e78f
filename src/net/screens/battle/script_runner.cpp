#include "net/screens/battle/script_runner.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "net/screens/lobby/parts/field_editor.h"
#include "net/screens/lobby/parts/hooks/game_view.h"
#include "net/screens/online/cars/downloads.h"
#include "net/screens/online/online_script.h"
#include "net/session/session.h"

namespace trov {

ScriptRunner::Command ScriptRunner::frame(net::Session& session, lobby::Fields& fields, int page,
                                          const Downloads& downloads, lobby::GameView& view) {
    if (!script_.active) {
        return Command::none;
    }
    if (!session.is_open() && !started_) {
        return open_session(fields);
    }
    if (session.is_open()) {
        opened_ = true;
        raced_ = raced_ || session.phase() != 0;
    } else if (opened_ && !raced_ && !std::exchange(given_up_, true)) {
        return Command::give_up;
    }
    return in_session(session, page, downloads, view);
}

ScriptRunner::Command ScriptRunner::open_session(lobby::Fields& fields) {
    if (!script_.server.empty()) {
        fields.server = script_.server;
    }
    if (script_.host) {
        started_ = true;
        return script_.server.empty() ? Command::host : Command::create;
    }
    if (script_.code.empty() && script_.code_file.empty()) {
        if (script_.join.empty()) {
            return Command::none;
        }
        started_ = true;
        fields.address = script_.join;
        return Command::join;
    }
    std::optional<std::string> code =
        script_.code.empty() ? read_code_file(script_.code_file) : script_.code;
    if (!code || code->empty()) {
        return Command::none;
    }
    started_ = true;
    fields.code = *code;
    return Command::join_code;
}

ScriptRunner::Command ScriptRunner::in_session(net::Session& session, int page,
                                               const Downloads& downloads, lobby::GameView& view) {
    if (session.hosting() && !session.relay().code().empty() && !script_.code_file.empty() &&
        !code_written_) {
        code_written_ = true;
        write_code_file(script_.code_file, session.relay().code());
    }
    if (!session.is_open() || (!session.hosting() && session.self_id() < 0)) {
        return Command::none;
    }
    if (!script_.page.empty()) {
        if (page_opened_ || page != 1) {
            return Command::none;
        }
        page_opened_ = true;
        return Command::open_page;
    }
    if (!session.hosting()) {
        const net::Player* self = session.player(static_cast<std::uint8_t>(session.self_id()));
        const bool waiting = downloads.asking() || downloads.busy();
        // A car the rules refuse is not readied: the lobby would take it back the next frame.
        if (self && !self->ready && session.phase() == 0 && !waiting &&
            view.remote_problem().empty() && view.ready_problem().empty()) {
            session.set_ready(true);
        }
        return Command::none;
    }
    follow_start(session);
    // A player whose car has not arrived, or cannot be read here, would race no checked car.
    const int wanted = std::max(script_.players, 2);
    if (loaded_ || static_cast<int>(session.roster().size()) < wanted || !session.all_ready()) {
        return Command::none;
    }
    if (const std::string problem = view.remote_problem(); !problem.empty()) {
        note_hold(problem);
        return Command::none;
    }
    loaded_ = true;
    session.load();
    return Command::none;
}

void ScriptRunner::note_hold(const std::string& problem) {
    if (problem != held_by_) {
        held_by_ = problem;
        log_message(LogLevel::info, "Online: the start waits: %s", problem.c_str());
    }
}

void ScriptRunner::follow_start(const net::Session& session) {
    if (!loaded_ || raced_) {
        return;
    }
    if (session.phase() != 0) {
        raced_ = true;
        return;
    }
    // The lobby cancels a start that waits for the relay server's link slots as soon as somebody
    // is not ready, as a client is that has just heard of a newer player and waits for its car.
    // A host would press start again once everyone is ready, so the script does too.
    if (!session.relay().wait().waiting && !session.all_ready()) {
        loaded_ = false;
    }
}

}  // namespace trov
