/*
 * Plays a scripted lobby without a user, one step per call of run_script. While no session is open
 * it fills the fields and creates, hosts or joins one; after that it writes the host's code, opens
 * the scripted page, or readies the guest and loads the race. The flags script_started_,
 * code_written_, page_opened_ and script_loaded_ keep those steps from being repeated on later
 * calls.
 */
#include "game/career/zv_mode.h"
#include "net/screens/battle/online_screen.h"
#include "net/session/session.h"

namespace trov {

void OnlineScreen::run_script() {
    if (!script_.active) {
        return;
    }
    // Once a start was tried, later calls skip the opening even while the session is still closed,
    // so a slow or failed join is not repeated.
    if (!session().is_open() && !script_started_) {
        open_script_session();
        return;
    }
    script_in_session();
}

void OnlineScreen::open_script_session() {
    if (!script_.server.empty()) {
        fields.server = script_.server;
    }
    if (script_.host) {
        script_started_ = true;
        if (!script_.server.empty()) {
            create();
        } else {
            host();
        }
        return;
    }
    if (script_.code.empty() && script_.code_file.empty()) {
        if (!script_.join.empty()) {
            script_started_ = true;
            fields.address = script_.join;
            join();
        }
        return;
    }
    // A code given directly wins over the code file. While the file gives no code, script_started_
    // stays false and the next call reads it again, so a guest may be launched before the host has
    // written it.
    std::optional<std::string> code =
        script_.code.empty() ? read_code_file(script_.code_file) : script_.code;
    if (!code || code->empty()) {
        return;
    }
    script_started_ = true;
    fields.code = *code;
    join_code();
}

void OnlineScreen::script_in_session() {
    net::Session& lobby = session();
    if (lobby.hosting() && !lobby.relay().code().empty() && !script_.code_file.empty() &&
        !code_written_) {
        code_written_ = true;
        write_code_file(script_.code_file, lobby.relay().code());
    }
    // A guest's self_id is below 0 until it has one. The cast to an unsigned byte further down
    // relies on this return: -1 would become 255.
    if (!lobby.is_open() || (!lobby.hosting() && lobby.self_id() < 0)) {
        return;
    }
    // A script that names a page stops here, so it neither readies nor loads. The page is opened
    // once, and only from page 1.
    if (!script_.page.empty()) {
        if (!page_opened_ && page == 1) {
            page_opened_ = true;
            open_script_page();
        }
        return;
    }
    if (!lobby.hosting()) {
        const net::Player* self = lobby.player(static_cast<std::uint8_t>(lobby.self_id()));
        // Readiness waits for downloads that are running or still being asked about, and for
        // remote_problem to be empty.
        const bool waiting = downloads_.asking() || downloads_.busy();
        if (self && !self->ready && lobby.phase() == 0 && !waiting && remote_problem().empty()) {
            lobby.set_ready(true);
        }
        return;
    }
    // A race needs at least two in the roster: a script asking for 0 or 1 players still waits for
    // 2.
    const int wanted = std::max(script_.players, 2);
    if (!script_loaded_ && static_cast<int>(lobby.roster().size()) >= wanted && lobby.all_ready()) {
        script_loaded_ = true;
        lobby.load();
    }
}

void OnlineScreen::open_script_page() {
    const std::string& word = script_.page;
    if (word == "cars" || word == "makes" || word == "classes") {
        open_car_picker();
        if (word != "cars" && app_) {
            picker_.set_by_class(word == "classes");
            picker_.regroup(*app_);
        }
    } else if (word == "courses") {
        course_picker_.open(race.courses, race.course, [this](const std::string& course) {
            return CarChoice::course_length(
                sources().career ? sources().career->data.get() : nullptr, course);
        });
        open_page(course_page);
    } else if (word == "rules") {
        rules_.rules_row = 4;
        open_page(rules_page);
    } else if (word == "cpu") {
        if (!session().hosting()) {
            cpu_.sync_view(session());
        }
        open_page(cpu_page);
    } else if (word == "tires") {
        rules_.open_tires(rules_page);
        open_page(tires_page);
    } else if (word == "tuning") {
        open_page(tune_page);
    }
}

}  // namespace trov
