// The test relay as a program of its own, for peers in other network namespaces: it prints its
// port and serves until its standard input closes.

#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "net/socket/clock.h"
#include "tests/support/relay/relay_fixture.h"

int main() {
    trov::test::RelayFixture relay;
    std::printf("relay %u\n", relay.port());
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 2) == 0) {
        relay.pump(trov::net::now_ms());
    }
    return 0;
}
