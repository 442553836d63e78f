/*
 * Checks the message a player gets when another player's car, or one of the host's CPU cars, can't
 * race on this machine. Sessions exchange records over loopback, and remote_car_problem() looks
 * each one up through a callback, returning an empty string when nothing stands in the way.
 * Records travel between sessions, so a change needs net.settle() before another session's answer
 * is checked.
 */
#include "net/screens/online/cars/remote_cars.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/net/session/session_harness.h"

namespace trov {
namespace {

using game::CarHere;

/// Loopback sessions on the tests' clock; a record's first byte says how its car is here.
class RemoteCarCheck : public testing::Test {
protected:
    void SetUp() override { net::Session::set_advertise_lan(false); }

    net::Session& host_session() {
        net::Session& host = net.add();
        std::string error;
        EXPECT_TRUE(host.host(0, "Hana", "car_a", 1, &error)) << error;
        return host;
    }

    net::Session& join(net::Session& host, const std::string& name) {
        net::Session& client = net.add();
        std::string error;
        EXPECT_TRUE(client.join(test::loopback(host), name, "car_b", 2, &error)) << error;
        // Lets the join go through before returning, so players enter the roster in the order of
        // the calls, which the expected names depend on.
        net.settle();
        return client;
    }

    std::string problem(const net::Session& session, std::string_view disc_problem = {}) {
        // The explicit return type matters: without it the lambda would return a copy instead of a
        // reference into the map. at() throws for a first byte that has no entry.
        const RemoteCars cars{session, disc_problem, [this](ByteSpan record) -> const Here& {
                                  return answers.at(record.empty() ? 0 : record[0]);
                              }};
        return remote_car_problem(cars);
    }

    std::map<std::uint8_t, Here> answers{
        {0, {CarHere::same, ""}},
        {1, {CarHere::mod_download, "offered"}},
        {3, {CarHere::different, "its engine"}},
        {5, {CarHere::bad_setup, ""}},
    };
    test::TestNet net;
};

TEST_F(RemoteCarCheck, EachOtherPlayerNeedsARecordOfACarThatCanRaceHere) {
    net::Session& host = host_session();
    net::Session& kai = join(host, "Kai");
    net::Session& ola = join(host, "Ola");
    EXPECT_EQ(problem(kai), "Waiting for Hana's car");  // its own record is not needed

    // With Hana's record in, Kai moves on to Ola, while the host meets Kai first in the roster.
    host.set_car_info({0});
    net.settle();
    EXPECT_EQ(problem(kai), "Waiting for Ola's car");
    EXPECT_EQ(problem(host), "Waiting for Kai's car");

    // Byte 1 passes as a download and byte 3 is refused, so the host gets past Kai and names Ola.
    kai.set_car_info({1});
    ola.set_car_info({3});
    net.settle();
    EXPECT_EQ(problem(kai), "Ola's car is different on this disc: its engine");
    EXPECT_EQ(problem(host), "Ola's car is different on this disc: its engine");
    EXPECT_EQ(problem(ola), "");  // a car to download can race once it is here

    kai.set_car_info({5});
    net.settle();
    EXPECT_EQ(problem(host), "Kai's car is not a legal setup");  // the first in the roster wins
    EXPECT_EQ(problem(host, "This disc cannot race online yet"),
              "This disc cannot race online yet");
}

TEST_F(RemoteCarCheck, AClientWaitsForEveryCpuCarTheHostSends) {
    net::Session& host = host_session();
    host.set_car_info({0});
    net::Settings settings;
    settings.cpu_cars.resize(2);
    host.set_settings(settings);
    // Fills the first of two places, before Kai joins. The second has no record, which keeps Kai
    // waiting.
    host.set_cpu_car_info(0, {0});
    net::Session& kai = join(host, "Kai");
    kai.set_car_info({0});
    net.settle();
    EXPECT_EQ(problem(kai), "Waiting for the host's CPU cars");
    EXPECT_EQ(problem(host), "");  // the host checks its own CPU cars when it starts

    // Places count from 0 but are shown from 1, so place 1 is named as CPU car 2.
    host.set_cpu_car_info(1, {3});
    net.settle();
    EXPECT_EQ(problem(kai), "CPU car 2 is different on this disc: its engine");

    host.set_cpu_car_info(1, {1});
    net.settle();
    EXPECT_EQ(problem(kai), "");
}

}  // namespace
}  // namespace trov
