// A host for the outside judge: it hosts a session on loopback, prints its port, and runs until a
// line arrives on its standard input; then it prints what it holds.

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "net/session/session.h"

int main() {
    using namespace trov;
    net::Session::set_advertise_lan(false);
    net::Session host;
    std::string error;
    if (!host.host(0, "Judge host", "car", 0, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("port %u\n", host.local_port());
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 5) == 0) {
        host.poll();
        while (host.next_event()) {
        }
    }
    host.poll();
    std::printf("roster %zu\n", host.roster().size());
    for (const net::Player& p : host.roster()) {
        std::printf("player %u %s\n", p.id, p.name.c_str());
    }
    return 0;
}
