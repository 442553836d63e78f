#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/bytes/bytes.h"
#include "net/session/session.h"
#include "tests/net/session/session_harness.h"

namespace trov::test {

/// "Hana" hosts on loopback with the car `host_car` and "Kai" joins with `client_car`, off the
/// LAN's announcements.
inline testing::AssertionResult open_lobby(TestNet& net, net::Session& host, net::Session& client,
                                           const std::string& host_car,
                                           const std::string& client_car) {
    net::Session::set_advertise_lan(false);
    std::string error;
    if (!host.host(0, "Hana", host_car, 1, &error)) {
        return testing::AssertionFailure() << "hosting: " << error;
    }
    if (!client.join(loopback(host), "Kai", client_car, 2, &error)) {
        return testing::AssertionFailure() << "joining: " << error;
    }
    net.settle();
    return testing::AssertionSuccess();
}

/// Both players bring the car `record` and are ready; then the host loads the race.
inline void load_race(TestNet& net, net::Session& host, net::Session& client, const Bytes& record) {
    host.set_car_info(record);
    client.set_car_info(record);
    host.set_ready(true);
    client.set_ready(true);
    net.settle();
    host.load();
    net.settle();
}

}  // namespace trov::test
