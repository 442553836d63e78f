// One player for the namespace tests: "host <relay> <seconds> [load at]" hosts through the relay
// and prints its code; "join <relay> <code> <seconds> [messages]" joins by it and, three seconds
// after it joined, sends that many numbered reliable messages (flag reports) to the host, which
// counts them. Each
// runs for that long on the steady clock and logs as the game does.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "net/session/session.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Counted {
    int messages = 0;
    bool in_order = true;
};

void run(trov::net::Session& session, double seconds, double load_at, int send) {
    const auto start = Clock::now();
    bool code_shown = false;
    bool loaded = false;
    Counted counted;
    std::optional<Clock::time_point> joined;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        session.poll();
        while (const auto event = session.next_event()) {
            if (event->kind == trov::net::Event::flag_report) {
                counted.in_order = counted.in_order && event->value == counted.messages;
                ++counted.messages;
            }
            if (event->kind == trov::net::Event::joined) {
                joined = Clock::now();
            }
        }
        if (joined && send > 0 && Clock::now() - *joined > std::chrono::seconds(3)) {
            for (int i = 0; i < send; ++i) {
                session.report_flag(0, trov::net::FlagKind::jumped, static_cast<float>(i));
            }
            send = 0;
        }
        if (!code_shown && session.registered()) {
            std::printf("code %s\n", session.code().c_str());
            std::fflush(stdout);
            code_shown = true;
        }
        if (load_at > 0 && !loaded &&
            Clock::now() - start > std::chrono::duration<double>(load_at)) {
            session.load();
            loaded = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::printf("roster %zu phase %d\n", session.roster().size(), session.phase());
    std::printf("messages %d %s\n", counted.messages,
                counted.in_order ? "in order" : "out of order");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    trov::net::Session session;
    std::string error;
    if (mode == "host" && argc >= 4) {
        if (!session.host_via(argv[2], "Host", "car", 0, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        run(session, std::stod(argv[3]), argc > 4 ? std::stod(argv[4]) : 0, 0);
        return 0;
    }
    if (mode == "join" && argc >= 5) {
        if (!session.join_code(argv[2], argv[3], "Guest", "car", 0, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        run(session, std::stod(argv[4]), 0, argc > 5 ? std::stoi(argv[5]) : 0);
        return 0;
    }
    std::fputs(
        "usage: online_netns_peer host <relay> <seconds> [load at] | join <relay> <code> "
        "<seconds> [messages]\n",
        stderr);
    return 2;
}
