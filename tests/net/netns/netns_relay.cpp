// The test relay as a program of its own, for peers in other network namespaces and for copies of
// the game: it prints its port and serves until its standard input closes. "<delay ms> <reorder
// chance>" hold relayed packets back and swap some of them; "silent" answers nothing.

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "net/socket/clock.h"
#include "tests/support/relay/relay_fixture.h"

int main(int argc, char** argv) {
    trov::test::RelayFixture::Switches switches;
    if (argc == 2 && std::string(argv[1]) == "silent") {
        switches.silent = true;
    } else if (argc > 2) {
        switches.delay_ms = std::stod(argv[1]);
        switches.reorder = std::stod(argv[2]);
    }
    trov::test::RelayFixture relay(switches);
    std::printf("relay %u\n", relay.port());
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 2) == 0) {
        relay.pump(trov::net::now_ms());
    }
    return 0;
}
