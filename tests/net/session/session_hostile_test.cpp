#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "tests/net/session/hostile_client.h"
#include "tests/support/log_capture.h"
#include "tests/support/occurrences.h"

namespace trov::net {
namespace {

using test::occurrences;
using test::RawPeer;
using test::TestNet;

TEST_F(OnlineHostile, NamesAndReasonsLoseTheirControlBytesAndLongTextsAreCut) {
    const std::string forged =
        "Evil\nOnline: forged\x7F line\xFF\xFE\xC0\xAF\xED\xA0\x80\xE2\x80\xAE";
    auto peer = raw_client(RawPeer::hello(forged + std::string(100, 'x')));
    ASSERT_NE(host.player(1), nullptr);
    const std::string& name = host.player(1)->name;
    EXPECT_EQ(name.size(), 63u);
    EXPECT_EQ(name, "EvilOnline: forged line" + std::string(40, 'x'));
    EXPECT_EQ(log.text().find("\nOnline: forged"), std::string::npos);
}

// A car's label is shown in the roster until its record comes, so it is a peer's text as a name is.
TEST_F(OnlineHostile, ACarLabelLosesInvalidBytesAndHiddenMarks) {
    const std::string forged = "car\n\xFF\xE2\x80\xAE_r\xC0\xAF";
    auto peer = raw_client(RawPeer::hello("Raw", forged));
    ASSERT_NE(host.player(1), nullptr);
    EXPECT_EQ(host.player(1)->car, "car_r");

    // And so is the car it changes to later.
    Writer car = message(Msg::car_and_ready);
    car.str("car\r\n\xFF\xE2\x80\xAE_b" + std::string(100, 'x'));
    car.u8_(0);
    car.u8_(1);
    say(*peer, 1, {car.buf});
    EXPECT_EQ(host.player(1)->car, "car_b" + std::string(58, 'x'));
    EXPECT_TRUE(host.player(1)->ready);
}

TEST_F(OnlineHostile, AFullRosterOfLongNamesReachesEveryClient) {
    TestNet net;
    Session& full_host = net.add();
    ASSERT_TRUE(full_host.host(0, std::string(200, 'h'), std::string(200, 'c'), 0));
    std::vector<Session*> clients;
    for (int i = 1; i < 16; ++i) {
        Session& c = net.add();
        ASSERT_TRUE(
            c.join(test::loopback(full_host), std::string(200, 'a' + i), std::string(200, 'c'), 0));
        net.settle();
        clients.push_back(&c);
    }
    net.run_for(100, 50);
    Session& last = *clients.back();
    ASSERT_EQ(last.roster().size(), 16u);
    std::size_t text_bytes = 0;
    for (const Player& p : last.roster()) {
        if (p.id != 0) {
            EXPECT_EQ(p.name.size(), 63u);
            EXPECT_EQ(p.car.size(), 63u);
        }
        text_bytes += p.name.size() + p.car.size();
    }
    EXPECT_GT(text_bytes, 2048u);  // more than one datagram of the old receive buffer
}

TEST_F(OnlineHostile, CutFinishesAndCarMessagesChangeNothing) {
    auto peer = raw_client();
    Writer cut_finish = message(Msg::finish);
    cut_finish.u8_(1);
    Writer cut_car = message(Msg::car_and_ready);
    cut_car.str("sneaky");
    say(*peer, 1, {cut_finish.buf, cut_car.buf});
    EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::finished));
    EXPECT_EQ(host.player(1)->car, "car_r");
    EXPECT_FALSE(host.player(1)->ready);
}

TEST_F(OnlineHostile, AFinishInNoTimeAnyoneCouldCountChangesNothing) {
    auto peer = raw_client();
    const auto finish = [](double total, double best_lap) {
        Writer w = message(Msg::finish);
        w.u8_(1);
        w.f64_(total);
        w.f64_(best_lap);
        return w.buf;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    say(*peer, 1,
        {finish(nan, 30), finish(inf, 30), finish(0, 30), finish(-1, 30), finish(1e300, 30)});
    EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::finished));
    say(*peer, 6, {finish(61.5, -1)});
    const auto events = TestNet::events(host);
    ASSERT_TRUE(TestNet::has_event(events, Event::finished));
    EXPECT_EQ(events.back().total, 61.5);
}

TEST_F(OnlineHostile, AClientSpeaksOnlyForItself) {
    auto peer = raw_client();
    host.load();
    Writer finish = message(Msg::finish);
    finish.u8_(0);  // claims to be the host
    finish.f64_(12);
    finish.f64_(4);
    Writer contact = message(Msg::contact);
    contact.u8_(0x80);
    contact.u8_(0x81);  // claims a CPU car hit
    contact.u32_(5);
    for (int i = 0; i < 4; ++i) {
        contact.f32_(1);
    }
    Writer state = message(Msg::car_state);
    CarSnapshot forged;
    forged.player = 0;
    forged.sequence = 5;
    write_snapshot(state, forged);
    peer->send(RawPeer::packet(0, {}, {state.buf}));
    // The CPU car it names sits where the client's state puts it, so the contact can be true.
    CarSnapshot cpu;
    cpu.player = 0x80;
    cpu.sequence = 5;
    host.race().send_cpu_state(cpu);
    say(*peer, 1, {finish.buf, contact.buf});

    const auto events = TestNet::events(host);
    for (const Event& e : events) {
        if (e.kind == Event::finished || e.kind == Event::contact) {
            EXPECT_EQ(e.player, 1) << e.kind;
        }
    }
    EXPECT_TRUE(TestNet::has_event(events, Event::finished));
    EXPECT_TRUE(TestNet::has_event(events, Event::contact));
    EXPECT_EQ(host.race().remote(0), nullptr);
    ASSERT_NE(host.race().remote(1), nullptr);
}

TEST_F(OnlineHostile, AnOlderPeersHelloGetsARefusalNoLargerThanItselfAndNoLink) {
    // Each of its datagrams gets one refusal that an older game reads, in the clear, and no link
    // waits for it: it has proved no address, so it gets no more bytes than it sent.
    RawPeer older(host.local_port());
    const Bytes hello =
        RawPeer::packet(0, {{0, written_hello("Old", {"192.168.1.20:47630"})}}, {}, 7);
    for (int i = 0; i < 3; ++i) {
        older.send(hello);
        test::poll_all_sent(host);
        const std::vector<RawPeer::Packet> packets = older.receive();
        ASSERT_EQ(packets.size(), 1u);
        EXPECT_FALSE(packets.front().sealed);
        EXPECT_LE(packets.front().size, hello.size());
        const auto refusals = RawPeer::reliable_of_kind(packets, Msg::refusal);
        ASSERT_EQ(refusals.size(), 1u);
        Reader reader(refusals.front());
        reader.u8_();
        EXPECT_NE(reader.str().find("update required"), std::string::npos);
    }
    EXPECT_TRUE(SessionAccess::conns(host).empty());
    EXPECT_EQ(occurrences(log.warnings(), "Online: refused a newcomer at 127.0.0.1:"), 1u);

    // The smallest hello there is gets the refusal in as few words as fit, or none.
    RawPeer tiny(host.local_port());
    const Bytes small = RawPeer::packet(0, {{0, RawPeer::hello("")}}, {}, 5);
    tiny.send(small);
    test::poll_all_sent(host);
    for (const RawPeer::Packet& p : tiny.receive()) {
        EXPECT_LE(p.size, small.size());
    }
    EXPECT_EQ(host.roster().size(), 1u);
    EXPECT_FALSE(TestNet::has_event(TestNet::events(host), Event::player_left));

    // Noise of every magic changes nothing.
    std::mt19937 random(7);
    RawPeer noise(host.local_port());
    const char* magics[] = {"ZV3N", "ZV3P", "ZV3S", "TROV", "XXXX"};
    for (int i = 0; i < 10000; ++i) {
        Bytes bytes(4 + random() % 60);
        std::memcpy(bytes.data(), magics[i % 5], 4);
        for (std::size_t j = 4; j < bytes.size(); ++j) {
            bytes[j] = static_cast<std::uint8_t>(random());
        }
        noise.send(bytes);
        if (i % 500 == 0) {
            test::poll_all_sent(host);
        }
    }
    test::poll_all_sent(host);
    EXPECT_EQ(host.roster().size(), 1u);
    // Noise is no hello of another version, to be given a link and told why it may not join.
    EXPECT_TRUE(SessionAccess::conns(host).empty());
    EXPECT_EQ(occurrences(log.warnings(), "the host has an older version"), 0u);
    EXPECT_EQ(occurrences(log.text(), "Online: ignoring datagrams from 127.0.0.1:"), 1u);
}

// Sixteen strangers whose hellos run past their datagrams, again and again: none of them gets a
// link, so an honest player joins, and the host says so once for that machine.
TEST_F(OnlineHostile, HellosThatRunPastTheirDatagramsLockNobodyOut) {
    Bytes cut = RawPeer::packet(0, {{0, RawPeer::hello()}});
    Writer length;
    length.u16_(static_cast<std::uint16_t>(RawPeer::hello().size() + 200));
    std::copy(length.buf.begin(), length.buf.end(), cut.begin() + 11);
    std::vector<std::unique_ptr<RawPeer>> strangers;
    for (int i = 0; i < 16; ++i) {
        strangers.push_back(std::make_unique<RawPeer>(host));
    }
    const auto flood = [&] {
        for (const auto& stranger : strangers) {
            stranger->send(cut);
        }
        test::poll_all_sent(host);
    };
    for (int round = 0; round < 5; ++round) {
        flood();
        clock.advance(2000);
    }
    EXPECT_TRUE(SessionAccess::conns(host).empty());

    Session joiner(clock.fn(), false);
    ASSERT_TRUE(joiner.join(test::loopback(host), "Honest", "car_h", 0));
    for (int round = 0; round < 4; ++round) {
        test::poll_all_sent(joiner);
        flood();
    }
    EXPECT_EQ(joiner.self_id(), 1);
    ASSERT_NE(host.player(1), nullptr);
    EXPECT_EQ(host.player(1)->name, "Honest");
    EXPECT_EQ(occurrences(log.warnings(), "Online: refused a newcomer at 127.0.0.1:"), 1u);
    EXPECT_NE(log.warnings().find(": malformed hello"), std::string::npos);
}

// A hello that cannot be read is refused once, and its link goes at the next poll.
TEST_F(OnlineHostile, AnUnreadableHelloIsRefusedAndDroppedAtOnce) {
    Bytes hello = RawPeer::hello();
    hello.resize(5);  // the kind, the protocol and the name's length, but not its bytes
    RawPeer peer(host);
    peer.send(RawPeer::packet(0, {{0, hello}}));
    test::poll_all_sent(host);
    const auto refusals = RawPeer::reliable_of_kind(peer.receive(), Msg::refusal);
    ASSERT_EQ(refusals.size(), 1u);
    Reader reader(refusals.front());
    reader.u8_();
    EXPECT_EQ(reader.str(), "malformed hello");
    clock.advance(1);
    test::poll_all_sent(host);
    EXPECT_TRUE(SessionAccess::conns(host).empty());
}

// A hello names four endpoints at most; one that says it names more is refused, and what it
// sent after the count is never read, nor sent back.
TEST_F(OnlineHostile, AHelloThatNamesMoreThanFourEndpointsIsRefused) {
    const std::vector<std::string> four = {"127.0.0.1:1", "127.0.0.1:2", "127.0.0.1:3",
                                           "127.0.0.1:4"};
    auto peer = raw_client(written_hello("Ends", four));
    ASSERT_NE(host.player(1), nullptr);
    EXPECT_EQ(host.player(1)->endpoints.size(), 5u);  // the address it came from, then its four
    EXPECT_EQ(host.player(1)->endpoints.back(), "127.0.0.1:4");

    std::vector<std::string> six = four;
    six.push_back("zv3");
    six.push_back("the host's disc is worse");
    RawPeer stranger(host);
    stranger.send(RawPeer::packet(0, {{0, written_hello("Ends", six)}}));
    test::poll_all_sent(host);
    EXPECT_EQ(host.roster().size(), 2u);
    const auto refusals = RawPeer::reliable_of_kind(stranger.receive(), Msg::refusal);
    ASSERT_EQ(refusals.size(), 1u);
    Reader reader(refusals.front());
    reader.u8_();
    EXPECT_EQ(reader.str(), "malformed hello");
}

// A stranger that floods the host is named once a minute, whatever it sends.
TEST_F(OnlineHostile, AFloodIsLoggedOnceAMinute) {
    RawPeer flooder(host.local_port());
    const Bytes noise = {'X', 'X', 'X', 'X', 1, 2, 3};
    for (int minute = 0; minute < 2; ++minute) {
        for (int i = 0; i < NoiseLog::kFloodRate + 100; ++i) {
            flooder.send(noise);
            if (i % 200 == 0) {
                test::poll_all_sent(host);
            }
        }
        test::poll_all_sent(host);
        EXPECT_EQ(occurrences(log.warnings(), "Online: 127.0.0.1:"), 1u + minute);
        EXPECT_EQ(occurrences(log.text(), "Online: ignoring datagrams from 127.0.0.1:"),
                  1u + minute);
        clock.advance(NoiseLog::kQuietTime);
    }
    EXPECT_NE(log.warnings().find("sends more than 10000 datagrams a second"), std::string::npos);
}

TEST_F(OnlineHostile, APeerThatNeverAcknowledgesIsDropped) {
    auto peer = raw_client();
    Settings settings;
    for (int i = 0; i < 4100; ++i) {
        settings.ghost_ms = static_cast<std::uint16_t>(i);
        host.set_settings(settings);
    }
    peer->send(RawPeer::packet(0, {}));  // a ping, never an ack
    test::poll_all_sent(host);
    EXPECT_EQ(host.player(1), nullptr);
    EXPECT_NE(log.text().find("left: too far behind"), std::string::npos);
}

TEST_F(OnlineHostile, ARelayedPacketWithKeyZeroIsNoDirectLink) {
    test::RelayFixture relay;
    TestNet net;
    Session& relayed = net.add();
    ASSERT_TRUE(relayed.host_via(relay.address(), "Hana", "car_a", 0));
    RawPeer peer(relayed);
    peer.send(RawPeer::packet(0, {{0, RawPeer::hello()}}));
    test::poll_all_sent(relayed);
    ASSERT_NE(relayed.player(1), nullptr);

    Writer car = message(Msg::car_and_ready);
    car.str("through_key_zero");
    car.u8_(0);
    car.u8_(1);
    Writer wrapped;
    wrapped.bytes(as_bytes(kRelayMagic));
    wrapped.u64_(0);
    wrapped.bytes(peer.sealed(RawPeer::packet(0, {{1, car.buf}})));
    Address relay_address;
    ASSERT_TRUE(resolve(relay.address(), 0, relay_address));
    SessionAccess::deliver(relayed, relay_address, wrapped.buf);
    EXPECT_EQ(relayed.player(1)->car, "car_r");
}

TEST_F(OnlineHostileHost, OnlyOneWelcomeWithAClientIdCounts) {
    say({welcome(0), welcome(0x80), welcome(255)});
    EXPECT_EQ(client.self_id(), -1);
    say({welcome(3), welcome(4)});
    EXPECT_EQ(client.self_id(), 3);
}

TEST_F(OnlineHostileHost, ALoadNeedsAGridARaceCouldHave) {
    say({welcome(1)});
    const auto load = [](std::uint8_t laps, const Bytes& ids) {
        Writer w = message(Msg::load);
        w.str("testcourse");
        w.u8_(laps);
        w.u8_(static_cast<std::uint8_t>(ids.size()));
        w.bytes(ids);
        return w.buf;
    };
    Bytes many(255);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i] = static_cast<std::uint8_t>(i);
    }
    say({load(2, many), load(2, {0, 1, 1}), load(2, {0, 2}), load(0, {0, 1}), load(100, {0, 1})});
    EXPECT_FALSE(TestNet::has_event(TestNet::events(client), Event::load));
    EXPECT_EQ(client.phase(), 0);
    say({load(99, {0x80, 0, 1})});
    EXPECT_TRUE(TestNet::has_event(TestNet::events(client), Event::load));
    EXPECT_EQ(client.phase(), 1);
}

TEST_F(OnlineHostileHost, SettingsReadNoMoreCpuCarsThanARaceTakes) {
    say({welcome(1)});
    const auto settings = [](std::uint8_t count, std::size_t cars) {
        Writer w = message(Msg::settings);
        w.str("testcourse");
        w.bytes(Bytes{3, 0, 0, 0, 0, 0, 0});  // laps, mods, ghost, stock only, power
        w.bytes(Bytes(4, 0));                 // class, category, drive, aspiration
        w.bytes(Bytes{0, 0, 0, 0});           // tyres, wear, stock settings
        w.u8_(40);                            // CPU cars ahead
        w.u8_(count);
        for (std::size_t i = 0; i < cars; ++i) {
            w.u8_(static_cast<std::uint8_t>(i));  // paint
            w.u8_(1);
            w.bytes(Bytes(16, 0));
        }
        return w.buf;
    };
    // A count past the race's 31 cars reads the 31 that are there.
    say({settings(40, 31)});
    ASSERT_EQ(client.settings().cpu_cars.size(), 31u);
    EXPECT_EQ(client.settings().cpu_cars.back().paint, 30);
    EXPECT_EQ(client.settings().cpu_ahead, 31);
    EXPECT_EQ(client.settings().laps, 3);

    // Fewer cars than the count is a cut message: nothing changes.
    say({settings(5, 4)});
    EXPECT_EQ(client.settings().cpu_cars.size(), 31u);
}

TEST_F(OnlineHostileHost, ARosterOfAWholeDatagramIsReadWhole) {
    say({welcome(1)});
    Writer roster = message(Msg::roster);
    roster.u8_(255);
    for (int i = 0; i < 255; ++i) {
        roster.u8_(static_cast<std::uint8_t>(i));
        roster.str(std::string(200, 'n'));
        roster.str(std::string(40, 'c'));
        roster.bytes(Bytes(4, 0));  // paint, flags, ping
        roster.u8_(0);
    }
    // One datagram of nearly 64 KiB: the packet header and the message fill it.
    ASSERT_GT(roster.size(), 60000u);
    raw->send(RawPeer::packet(1, {{seq++, roster.buf}}));
    test::poll_all_sent(client);
    EXPECT_EQ(client.roster().size(), 255u);
}

TEST_F(OnlineHostileHost, ARostersNamesAndCarsLoseInvalidBytesAndHiddenMarks) {
    say({welcome(1)});
    Writer roster = message(Msg::roster);
    roster.u8_(1);
    roster.u8_(0);
    roster.str("Ha\xE2\x80\xAEna\xFF");
    roster.str("car\xE2\x81\xA6_a\xED\xA0\x80");
    roster.bytes(Bytes(4, 0));  // paint, flags, ping
    roster.u8_(0);
    say({roster.buf});
    ASSERT_EQ(client.roster().size(), 1u);
    EXPECT_EQ(client.roster().front().name, "Hana");
    EXPECT_EQ(client.roster().front().car, "car_a");
}

TEST_F(OnlineHostileHost, TheHostsCourseLosesItsControlBytesAndHiddenMarks) {
    say({welcome(1)});
    const std::string forged = "kart\r\nOnline: forged\xE2\x80\xAE\xFF";
    Writer settings = message(Msg::settings);
    settings.str(forged);
    settings.bytes(Bytes{3, 0, 0, 0, 0, 0, 0});  // laps, mods, ghost, stock only, power
    say({settings.buf});
    EXPECT_EQ(client.settings().course, "kartOnline: forged");

    Writer load = message(Msg::load);
    load.str(forged);
    load.u8_(2);
    load.u8_(2);
    load.bytes(Bytes{0, 1});
    say({load.buf});
    const auto events = TestNet::events(client);
    const auto loaded = std::find_if(events.begin(), events.end(),
                                     [](const Event& e) { return e.kind == Event::load; });
    ASSERT_NE(loaded, events.end());
    EXPECT_EQ(loaded->detail, "kartOnline: forged");
    EXPECT_EQ(client.settings().course, "kartOnline: forged");
}

TEST_F(OnlineHostileHost, ARefusalReasonLosesItsControlBytes) {
    Writer refusal = message(Msg::refusal);
    refusal.str("no\r\nOnline: forged");
    say({refusal.buf});
    const auto events = TestNet::events(client);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().text, "noOnline: forged");
}

}  // namespace
}  // namespace trov::net
