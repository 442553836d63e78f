// One player for the namespace tests. "host <relay>" hosts through the relay, "host-port" on a
// port of its own; "join <relay> <code>" joins by the code, "join-addr <address>" by address.
// Each runs until its standard input closes or it is told to stop by a signal, and takes commands
// from its input meanwhile: "load" starts the race's loading, "kick N" removes player N, "send N"
// sends N numbered reliable messages (flag reports) to the host, which counts them.
//
// What happens is printed on its standard output at once, one line each, for the test to wait on:
// "code C", "port P", "joined N", "roster N", "phase N", "messages N in order" (after every
// hundredth), "messages out of order", and "closed: <why>" when the session ends, after which it
// stops.
//
// "crowd N <address>" is N players on one machine joining by address at once, "crowd-code N
// <relay> <code>" the same by the code: it prints "seated K" and "refused K" as the counts change,
// and "reason: <why>" for each refusal.

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "net/session/session.h"

namespace {

using trov::net::Event;
using trov::net::Session;

volatile std::sig_atomic_t g_stop = 0;

void on_signal(int) {
    g_stop = 1;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

/// What the peer has told the test so far, so that each change is printed once.
struct Shown {
    bool code = false;
    std::size_t roster = 0;
    int phase = 0;
    int messages = 0;
    bool in_order = true;
};

void count_message(const Event& event, Shown& shown) {
    if (event.value != static_cast<float>(shown.messages) && shown.in_order) {
        shown.in_order = false;
        say("messages out of order");
    }
    ++shown.messages;
    if (shown.in_order && shown.messages % 100 == 0) {
        say("messages " + std::to_string(shown.messages) + " in order");
    }
}

/// Takes the session's events; false once the session has ended.
bool take_events(Session& session, Shown& shown) {
    while (const auto event = session.next_event()) {
        if (event->kind == Event::flag_report) {
            count_message(*event, shown);
        } else if (event->kind == Event::joined) {
            say("joined " + std::to_string(session.self_id()));
        } else if (event->kind == Event::disconnected || event->kind == Event::refused) {
            say("closed: " + event->text);
            return false;
        }
    }
    return session.is_open();
}

void show_changes(const Session& session, Shown& shown) {
    if (!shown.code && session.relay().registered()) {
        say("code " + session.relay().code());
        shown.code = true;
    }
    if (session.roster().size() != shown.roster) {
        shown.roster = session.roster().size();
        say("roster " + std::to_string(shown.roster));
    }
    if (session.phase() != shown.phase) {
        shown.phase = session.phase();
        say("phase " + std::to_string(shown.phase));
    }
}

void obey(Session& session, const std::string& line) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "load") {
        session.load();
    } else if (verb == "kick") {
        int id = 0;
        words >> id;
        session.kick(static_cast<std::uint8_t>(id), "");
    } else if (verb == "send") {
        int count = 0;
        words >> count;
        for (int i = 0; i < count; ++i) {
            session.race().report_flag(0, trov::net::FlagKind::jumped, static_cast<float>(i));
        }
    }
}

/// Waits a frame for input; false once the input has closed.
bool read_commands(Session& session, std::string& pending) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 5) <= 0) {
        return true;
    }
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        return false;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        obey(session, pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

/// Opens one of the crowd's sessions: by address, or by the code when `code` is given.
bool join_crowd(Session& session, int i, const std::string& where, const std::string& code) {
    const std::string name = "Crowd" + std::to_string(i);
    std::string error;
    const bool opened = code.empty() ? session.join(where, name, "car", 0, &error)
                                     : session.join_code(where, code, name, "car", 0, &error);
    if (!opened) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    return opened;
}

/// N sessions of one machine joining one host, until the input closes.
int run_crowd(int count, const std::string& where, const std::string& code) {
    std::vector<std::unique_ptr<Session>> crowd;
    for (int i = 0; i < count; ++i) {
        crowd.push_back(std::make_unique<Session>());
        if (!join_crowd(*crowd.back(), i, where, code)) {
            return 1;
        }
    }
    std::size_t seated = 0;
    std::size_t refused = 0;
    std::string pending;
    while (!g_stop) {
        std::size_t now_seated = 0;
        for (const auto& session : crowd) {
            session->poll();
            while (const auto event = session->next_event()) {
                if (event->kind == Event::refused || event->kind == Event::disconnected) {
                    say("reason: " + event->text);
                    ++refused;
                    say("refused " + std::to_string(refused));
                }
            }
            now_seated += session->self_id() > 0 ? 1 : 0;
        }
        if (now_seated != seated) {
            seated = now_seated;
            say("seated " + std::to_string(seated));
        }
        if (!read_commands(*crowd.front(), pending)) {
            break;
        }
    }
    return 0;
}

int run(Session& session) {
    Shown shown;
    std::string pending;
    while (!g_stop) {
        session.poll();
        if (!take_events(session, shown)) {
            return 1;
        }
        show_changes(session, shown);
        if (!read_commands(session, pending)) {
            break;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crowd" && argc == 4) {
        return run_crowd(std::stoi(argv[2]), argv[3], "");
    }
    if (mode == "crowd-code" && argc == 5) {
        return run_crowd(std::stoi(argv[2]), argv[3], argv[4]);
    }
    Session session;
    std::string error;
    bool opened = false;
    if (mode == "host" && argc == 3) {
        opened = session.host_via(argv[2], "Host", "car", 0, &error);
    } else if (mode == "host-port" && argc == 2) {
        opened = session.host(0, "Host", "car", 0, &error);
    } else if (mode == "join" && argc == 4) {
        opened = session.join_code(argv[2], argv[3], "Guest", "car", 0, &error);
    } else if (mode == "join-addr" && argc == 3) {
        opened = session.join(argv[2], "Guest", "car", 0, &error);
    } else {
        std::fputs(
            "usage: online_netns_peer host <relay> | host-port | join <relay> <code> | "
            "join-addr <address> | crowd <n> <address> | crowd-code <n> <relay> <code>\n",
            stderr);
        return 2;
    }
    if (!opened) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (mode == "host-port") {
        say("port " + std::to_string(session.local_port()));
    }
    return run(session);
}
