/*
 * Runs whole sessions against a relay server fixture on loopback and checks how they register,
 * join by code, link up and fail. A test starts the relay, opens a host on it, reads the host's
 * code and has clients join by that code; simulated time then moves in small steps while packets
 * travel. Results are read from the sessions' ids, links, phases and events, from the relay's
 * counters and from the captured log. The relay has to exist before a session asks for its
 * address, and the environment variable that forces relayed links is set before the sessions it is
 * meant for open.
 */
#include <netinet/in.h>

#include <gtest/gtest.h>

#include "core/process/environment.h"
#include "net/relay/relay_codec.h"
#include "net/relay/session_codes.h"
#include "net/session/links/punch_packet.h"
#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"

namespace trov::net {
namespace {

using test::RelayFixture;
using test::TestNet;

// Shared ground for the relay tests: one simulated net, which also holds the relay, and one log
// capture for the whole test. A test that runs several cases replaces the net between them but
// keeps the log, so text from an earlier case is still there in a later one.
class OnlineRelay : public testing::Test {
protected:
    // The variable belongs to the process, not to the test, so it is cleared here as well as in
    // TearDown: a value from the surrounding shell would otherwise send every link through the
    // relay.
    void SetUp() override {
        Session::set_advertise_lan(false);
        unset_env("TROV_NET_FORCE_RELAY");
    }
    // Runs even when an ASSERT leaves the test body early, so a test that forces the relay need
    // not clear the variable itself.
    void TearDown() override { unset_env("TROV_NET_FORCE_RELAY"); }

    // Must come before host_via and join_code, which read the relay's address through net.relay,
    // and again after net is replaced, since the relay goes with the old net.
    void use_relay(RelayFixture::Switches switches = {}) {
        net.relay = std::make_unique<RelayFixture>(switches);
    }

    // Opens a host and settles the net, so that the relay's answer has arrived and the code can be
    // read on return. The check is an EXPECT because gtest's ASSERT macros work only in functions
    // that return void.
    Session& host_via() {
        Session& host = net.add();
        std::string error;
        EXPECT_TRUE(host.host_via(net.relay->address(), "Hana", "car_a", 0, &error)) << error;
        net.settle();
        return host;
    }

    // Joins by the host's code in its formatted form, then runs three simulated seconds so that
    // the attempt can finish. It checks only that the join began; callers look at self_id to learn
    // whether the client was seated.
    Session& join_code(const Session& host, const std::string& name) {
        Session& client = net.add();
        std::string error;
        EXPECT_TRUE(client.join_code(net.relay->address(), format_code(host.relay().code()), name,
                                     "car_b", 0, &error))
            << error;
        net.run_for(3000, 50);
        return client;
    }

    TestNet net;
    test::LogCapture log;
};

// The second attempt has both faults, a short code and no relay, and reports the code: its form is
// checked before the relay is looked for.
TEST_F(OnlineRelay, JoiningByCodeWithoutARelayServerSaysThatOneIsNeeded) {
    Session& client = net.add();
    std::string error;
    EXPECT_FALSE(client.join_code("", "ABCD-EFGH", "Kai", "car_b", 0, &error));
    EXPECT_EQ(error, "a session code is looked up on a relay server, and none is set");
    EXPECT_FALSE(client.is_open());
    EXPECT_FALSE(client.join_code("", "ABC", "Kai", "car_b", 0, &error));
    EXPECT_EQ(error, "a session code is 8 letters and digits");
}

// Strangers' random session and link keys are forgotten after a minute without a word, as a relay
// server on the internet must forget them; a host that keeps its session alive keeps its code.
// Every player knows the code; only the host, by its session key, gives it up.
TEST_F(OnlineRelay, TheTestRelayReleasesACodeOnlyForItsHostsKey) {
    use_relay();
    Session& host = host_via();
    const std::string code = host.relay().code();
    Address relay_address;
    ASSERT_TRUE(resolve(net.relay->address(), 0, relay_address));
    UdpSocket stranger;
    ASSERT_TRUE(stranger.setup(AF_INET, 0));
    // Both requests name the right code and come from a socket outside the session, so the code
    // surviving them shows that it is the key that counts.
    for (const std::uint64_t key : {std::uint64_t{0}, std::uint64_t{0x5EC2E7}}) {
        Writer release = rv_request(Rv::release_session, 0, this_game_version());
        release.str(code);
        put_u64(release, key);
        rv_pad(release, 64);
        stranger.send_to(relay_address, release.buf);
    }
    net.settle();
    EXPECT_EQ(net.relay->codes(), std::vector<std::string>{code});
    Session& client = join_code(host, "Kai");
    EXPECT_EQ(client.self_id(), 1);

    host.close();
    net.settle();
    EXPECT_TRUE(net.relay->codes().empty());
}

TEST_F(OnlineRelay, TheTestRelayForgetsTheKeysNobodySpeaksFor) {
    use_relay();
    Session& host = host_via();
    const std::string code = host.relay().code();
    // What the relay remembers for the host alone, taken before the strangers speak: the count
    // must come back to exactly this once they are forgotten.
    const std::size_t own = net.relay->remembered();
    Address relay_address;
    ASSERT_TRUE(resolve(net.relay->address(), 0, relay_address));
    UdpSocket stranger;
    ASSERT_TRUE(stranger.setup(AF_INET, 0));
    // Each turn leaves two new keys, one registered and one bound. Multiplying by an odd constant
    // modulo 2^64 maps different inputs to different results, so no key repeats within either
    // kind.
    for (std::uint64_t key = 1; key <= 500; ++key) {
        Writer registration = rv_request(Rv::register_host, 0, this_game_version());
        put_u64(registration, key * 0x9E3779B97F4A7C15);
        put_endpoints(registration, {}, 4);
        rv_pad(registration, 64);
        stranger.send_to(relay_address, registration.buf);
        Writer bind = rv_request(Rv::bind, 0, this_game_version());
        put_u64(bind, key * 0xC2B2AE3D27D4EB4F);
        rv_pad(bind, 64);
        stranger.send_to(relay_address, bind.buf);
        // Lets the relay read after every 50 turns, that is 100 datagrams: UDP drops what
        // overflows a socket's receive buffer, and the count below needs all of them.
        if (key % 50 == 0) {
            net.settle();
        }
    }
    net.settle();
    // 500 turns with two keys each add 1000 to the host's own.
    EXPECT_GE(net.relay->remembered(), own + 1000);
    // Just over the minute, in steps of a second rather than one jump, so that the host gets its
    // turns to speak and stays remembered while the strangers fall silent.
    net.run_for(61000, 1000);
    EXPECT_EQ(net.relay->remembered(), own);
    EXPECT_EQ(net.relay->codes(), std::vector<std::string>{code});
    Session& client = join_code(host, "Kai");
    EXPECT_EQ(client.self_id(), 1);
}

TEST_F(OnlineRelay, AHostGetsACodeAndAJoinerPunchesThrough) {
    use_relay();
    Session& host = host_via();
    ASSERT_TRUE(host.relay().registered());
    ASSERT_TRUE(valid_code(host.relay().code()));
    EXPECT_NE(log.text().find("Online: session code " + host.relay().code() +
                              " (public address 127.0.0.1:"),
              std::string::npos);

    Session& client = join_code(host, "Kai");
    EXPECT_EQ(client.self_id(), 1);
    EXPECT_NE(log.text().find("Online: connecting to the host at 127.0.0.1:"), std::string::npos);
    EXPECT_NE(log.text().find("Online: joined as player 1"), std::string::npos);
    EXPECT_TRUE(client.link(0).direct);

    // The same key registers under the same code; closing frees it.
    const std::string code = host.relay().code();
    host.close();
    net.settle();
    EXPECT_EQ(net.relay->count(Rv::release_session), 1);
    EXPECT_TRUE(net.relay->codes().empty());
}

TEST_F(OnlineRelay, ForcedThroughTheRelayTheJoinStillWorks) {
    use_relay();
    // Set before either session opens, so that both ends go through the relay; the checks below
    // look at the link from each side and at the relay's own count of forwarded packets.
    set_env("TROV_NET_FORCE_RELAY", "1");
    Session& host = host_via();
    Session& client = join_code(host, "Kai");
    EXPECT_EQ(client.self_id(), 1);
    EXPECT_NE(log.text().find("Online: connecting to the host through the relay"),
              std::string::npos);
    EXPECT_TRUE(client.link(0).via_relay);
    EXPECT_TRUE(host.link(1).via_relay);
    EXPECT_GT(net.relay->forwarded(), 0);
}

TEST_F(OnlineRelay, ClientsLinkDirectlyOrThroughTheRelay) {
    // The unforced case goes first, while the log is still empty, so the direct links it finds
    // there are its own.
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        net = TestNet();
        if (forced) {
            set_env("TROV_NET_FORCE_RELAY", "1");
        }
        use_relay();
        Session& host = host_via();
        Session& a = join_code(host, "A");
        Session& b = join_code(host, "B");
        Session& c = join_code(host, "C");
        // Time beyond the joins for the clients to reach one another, and in the forced case to
        // give up on a direct link and fall back to the relay.
        net.run_for(7000, 50);
        for (Session* s : {&a, &b, &c}) {
            for (std::uint8_t other = 1; other <= 3; ++other) {
                if (other == s->self_id()) {
                    continue;
                }
                const Link link = s->link(other);
                EXPECT_TRUE(link.up) << s->self_id() << " to " << int(other);
                EXPECT_EQ(link.via_relay, forced) << s->self_id() << " to " << int(other);
            }
        }
        const std::string text = log.text();
        if (forced) {
            EXPECT_NE(text.find("Online: no direct link to player 2; through the relay server"),
                      std::string::npos);
            // Four machines make 4 * 3 / 2 = 6 pairs, and with the relay forced none of them has a
            // direct link. In the other case every pair is direct and the need is 0.
            EXPECT_EQ(host.relay().links_needed(), 6);
            // Loading is what makes the host ask for the slots; the race's phase is reached once
            // the relay has granted them.
            host.load();
            net.run_for(200, 50);
            EXPECT_NE(log.text().find("Online: asking the relay server for 6 link slots"),
                      std::string::npos);
            EXPECT_NE(log.text().find("Online: the relay server granted the race's link slots"),
                      std::string::npos);
            EXPECT_EQ(host.phase(), 1);
        } else {
            EXPECT_NE(text.find("Online: direct link to player 1 at "), std::string::npos);
            EXPECT_NE(text.find("Online: direct link to player 3 at "), std::string::npos);
            EXPECT_EQ(host.relay().links_needed(), 0);
        }
        unset_env("TROV_NET_FORCE_RELAY");
    }
}

// A punch speaks for a player only from an address that the host listed for that player: another
// member, or anyone else who learnt the session key, cannot take over the direct link to a player
// and then speak for it, nor close it.
TEST_F(OnlineRelay, APunchSpeaksForAPlayerOnlyFromThatPlayersAddress) {
    use_relay();
    Session& host = host_via();
    Session& a = join_code(host, "A");
    Session& b = join_code(host, "B");
    net.run_for(7000, 50);
    const auto a_id = static_cast<std::uint8_t>(a.self_id());
    const auto b_id = static_cast<std::uint8_t>(b.self_id());
    ASSERT_TRUE(a.link(b_id).direct);
    // Another loopback address with B's real port, so that the IP address alone tells the forged
    // packets from B's.
    const std::uint8_t elsewhere_ip[4] = {127, 0, 0, 2};
    const Address elsewhere = Address::ipv4(elsewhere_ip, b.local_port());
    // Tries a punch and an answer to one. Both carry the true session key and the right ids, which
    // leaves the source address as the one thing wrong.
    for (const bool reply : {false, true}) {
        const PunchPacket forged{SessionAccess::session_key(a), b_id, a_id, reply};
        SessionAccess::deliver(a, elsewhere, punch_packet(forged).buf);
    }
    const Bytes close{static_cast<std::uint8_t>(Msg::close)};
    SessionAccess::deliver(a, elsewhere, test::RawPeer::packet(0, {}, {close}));
    net.settle();
    // The forged address must not be kept even as an alternative, or a later switch of address
    // could still hand the link over.
    for (const auto& conn : SessionAccess::conns(a)) {
        EXPECT_FALSE(conn->addr == elsewhere);
        EXPECT_TRUE(conn->alt_addrs.empty());
    }
    EXPECT_TRUE(a.link(b_id).direct);
    EXPECT_EQ(log.text().find("Online: direct link to player 2 lost"), std::string::npos);
}

// Every client through the relay server comes from the server's address: the host counts each
// where the server saw it join from, as it counts one machine's players that come directly. The
// server here says that a crowd comes from one machine elsewhere, as a server on the internet sees
// one; copies of the game that this machine's own server sees on loopback are not limited, nor
// is anybody through a server that does not say where its joiners come from, as an older one.
TEST_F(OnlineRelay, OneMachineTakesOnlyAFewSeatsThroughTheRelayServer) {
    // `origins` says whether the relay tells where joiners come from, the inverse of the fixture's
    // no_origins switch; `seated` is how many of the 15 joiners get in.
    struct Case {
        const char* what;
        std::string joiners_from;
        bool origins;
        std::size_t seated;
    };
    const Case cases[] = {
        {"one machine elsewhere", "198.51.100.7", true, 4},
        {"copies on this machine", "", true, 15},
        {"an older server", "198.51.100.7", false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net = TestNet();
        RelayFixture::Switches switches;
        switches.joiners_from = c.joiners_from;
        switches.no_origins = !c.origins;
        use_relay(switches);
        set_env("TROV_NET_FORCE_RELAY", "1");
        Session& host = host_via();
        std::vector<Session*> crowd;
        // The joiners all start before any time passes, unlike with the join_code helper, which
        // runs three seconds for each. Fifteen fit beside the host, so any refusal comes from the
        // limit per address.
        for (int i = 0; i < 15; ++i) {
            crowd.push_back(&net.add());
            ASSERT_TRUE(crowd.back()->join_code(net.relay->address(), host.relay().code(),
                                                "Crowd" + std::to_string(i), "car", 0));
        }
        net.run_for(4000, 50);
        std::size_t seated = 0;
        std::size_t too_many = 0;
        for (Session* joiner : crowd) {
            seated += joiner->self_id() > 0 ? 1 : 0;
            for (const Event& e : TestNet::events(*joiner)) {
                too_many +=
                    e.kind == Event::refused && e.text == "too many players from one address";
            }
        }
        // Everyone is accounted for: in the limited case 4 are seated and 15 - 4 = 11 are refused
        // for their address, and the roster holds 4 + 1 with the host.
        EXPECT_EQ(seated, c.seated);
        EXPECT_EQ(too_many, 15 - c.seated);
        EXPECT_EQ(host.roster().size(), c.seated + 1);
        if (c.seated == 4) {
            // Removed, one of them keeps its machine out for a while, wherever it comes through.
            host.kick(1, "");
            Session& again = net.add();
            ASSERT_TRUE(
                again.join_code(net.relay->address(), host.relay().code(), "Again", "car", 0));
            net.run_for(4000, 50);
            const auto events = TestNet::events(again);
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back().text,
                      "the host removed a player from this address a moment ago; try again later");
        }
        // Cleared before the last joiner below, which goes straight to the host's loopback
        // address, and before the next case.
        unset_env("TROV_NET_FORCE_RELAY");
        if (c.seated == 4) {
            // The crowd's limit is its machine's: a copy of the game beside the host still joins.
            Session& fresh = net.add();
            ASSERT_TRUE(fresh.join(test::loopback(host), "Fresh", "car", 0));
            net.run_for(1000, 50);
            EXPECT_GT(fresh.self_id(), 0);
        }
    }
}

// The relay answers the first registration with a token, and the host sends the request again with
// it: hence two registrations counted for one host.
TEST_F(OnlineRelay, ATokenIsTakenAndTheRequestRepeated) {
    RelayFixture::Switches switches;
    switches.token_first = true;
    use_relay(switches);
    Session& host = host_via();
    EXPECT_TRUE(host.relay().registered());
    EXPECT_EQ(net.relay->count(Rv::register_host), 2);
    Session& client = join_code(host, "Kai");
    EXPECT_EQ(client.self_id(), 1);
}

// Each case ends with a closed session whose last event says why. The same refusal reaches a
// joiner as `refused` but a host as `disconnected`.
TEST_F(OnlineRelay, RefusalsSilenceAndOtherVersionsEndTheSession) {
    struct Case {
        const char* what;
        RelayFixture::Switches switches;
        bool host;
        int kind;
        std::string text;
    };
    RelayFixture::Switches refuse;
    refuse.refuse = true;
    refuse.refusal_reason = 2;
    // Copied from `refuse`, so it still refuses; only the reason changes, to the one that carries
    // an update notice.
    RelayFixture::Switches too_old = refuse;
    too_old.refusal_reason = 6;
    RelayFixture::Switches silent;
    silent.silent = true;
    RelayFixture::Switches newer;
    // 4 here and 2 below lie on either side of the version the game accepts, and each gets its own
    // message about which side must update.
    newer.version = 4;
    RelayFixture::Switches older;
    older.version = 2;
    const Case cases[] = {
        {"a refused join", refuse, false, Event::refused, "this relay refuses you"},
        {"a refused host", refuse, true, Event::disconnected, "this relay refuses you"},
        {"an old program", too_old, true, Event::disconnected,
         "update required to play online: version 0.9.9"},
        {"a silent relay", silent, true, Event::disconnected, "the relay server does not answer"},
        {"a silent relay", silent, false, Event::disconnected, "the relay server does not answer"},
        {"a newer relay", newer, true, Event::disconnected,
         "the relay server needs a newer version of the game: please update"},
        {"an older relay", older, false, Event::disconnected,
         "the relay server is out of date (it needs an update)"},
    };
    for (const Case& c : cases) {
        net = TestNet();
        use_relay(c.switches);
        Session& s = net.add();
        if (c.host) {
            ASSERT_TRUE(s.host_via(net.relay->address(), "Hana", "car", 0));
        } else {
            // A well-formed code that no host holds: it passes the check of its form, and these
            // relays end the attempt before it matters that nobody has it.
            ASSERT_TRUE(s.join_code(net.relay->address(), "22222222", "Kai", "car", 0));
        }
        // A little over ten seconds, long enough for a session to give up on a relay that never
        // answers.
        net.run_for(10100, 100);
        EXPECT_FALSE(s.is_open()) << c.what;
        const auto events = TestNet::events(s);
        ASSERT_FALSE(events.empty()) << c.what;
        EXPECT_EQ(events.back().kind, c.kind) << c.what;
        EXPECT_EQ(events.back().text, c.text) << c.what;
        // The notice outlives the session: it is read after the close, so that a player can still
        // be shown the version needed and the message.
        if (c.switches.refusal_reason == 6 && c.switches.refuse) {
            ASSERT_TRUE(s.relay().update_notice()) << c.what;
            EXPECT_EQ(s.relay().update_notice()->minimum, (GameVersion{0, 9, 9, {}}));
            EXPECT_EQ(s.relay().update_notice()->message, "see the release page");
        }
    }
}

// Without its dash the code has seven characters, one short, so join_code fails at once although a
// relay is there.
TEST_F(OnlineRelay, ABadCodeIsRefusedBeforeAnythingIsSent) {
    use_relay();
    Session& s = net.add();
    std::string error;
    EXPECT_FALSE(s.join_code(net.relay->address(), "ABCD-EFG", "Kai", "car", 0, &error));
    EXPECT_EQ(error, "a session code is 8 letters and digits");
}

// An invitation names the host's key: a joiner by it takes no challenge under another, so that
// neither the relay server nor the path can answer in the host's place.
TEST_F(OnlineRelay, AJoinerByInvitationTakesOnlyTheHostsKey) {
    use_relay();
    set_env("TROV_NET_FORCE_RELAY", "1");
    Session& host = host_via();
    const std::optional<PublicKey> key = host.host_key();
    ASSERT_TRUE(key);

    Session& misled = net.add();
    PublicKey other = *key;
    // One bit differs, so the key has the right size and form but is not the host's.
    other[0] ^= 1;
    // The join still starts: a wrong key shows only when the host's challenge arrives, which is
    // why the misled player is judged by its id after the run.
    ASSERT_TRUE(misled.join_code(net.relay->address(), host.relay().code(), "Mel", "car_b", 0,
                                 nullptr, other));
    Session& invited = net.add();
    ASSERT_TRUE(invited.join_code(net.relay->address(), host.relay().code(), "Kai", "car_b", 0,
                                  nullptr, key));
    net.run_for(4000, 50);
    EXPECT_GE(invited.self_id(), 1);
    EXPECT_EQ(invited.host_key(), key);
    EXPECT_EQ(misled.self_id(), -1);
    EXPECT_EQ(host.roster().size(), 2u);
    EXPECT_NE(log.warnings().find("that do not open under their link's key"), std::string::npos);
}

// An older host refuses in the clear, but a host whose key the invitation named speaks this
// protocol: a refusal in the clear on that link, from the path before the host's first sealed
// packet arrives, ends no join.
TEST_F(OnlineRelay, AJoinerByInvitationHearsNoRefusalInTheClear) {
    // The delay holds back the host's answer, which leaves room to slip the forged refusal in
    // ahead of it.
    use_relay({.delay_ms = 600});
    set_env("TROV_NET_FORCE_RELAY", "1");
    Session& host = host_via();
    const std::optional<PublicKey> key = host.host_key();
    ASSERT_TRUE(key);
    Session& invited = net.add();
    ASSERT_TRUE(invited.join_code(net.relay->address(), host.relay().code(), "Kai", "car_b", 0,
                                  nullptr, key));
    // Stops at the first packet the relay captures, in steps of 10 ms and after two seconds at
    // most; running on could let the host's sealed answer arrive first.
    for (int step = 0; step < 200 && net.relay->captured().empty(); ++step) {
        net.run_for(10);
    }
    ASSERT_FALSE(net.relay->captured().empty());
    const RelayFixture::Captured knock = net.relay->captured().front();
    // Makes sure that the captured packet is the joiner's own and that it has not been seated yet,
    // or the forgery would test nothing.
    ASSERT_EQ(knock.from.port(), invited.local_port());
    ASSERT_EQ(invited.self_id(), -1);

    Writer refusal;
    refusal.u8_(static_cast<std::uint8_t>(Msg::refusal));
    refusal.str("the host needs to update");
    // Keeps the relay header of the real packet, so that the forgery belongs to the same link, and
    // replaces all that follows it with an unsealed refusal.
    Bytes forged(knock.bytes.begin(), knock.bytes.begin() + kRelayHeaderSize);
    const Bytes clear = test::RawPeer::packet(0, {{0, refusal.buf}}, {}, 7);
    forged.insert(forged.end(), clear.begin(), clear.end());
    net.relay->inject(knock.from, forged);
    net.run_for(4000, 50);

    EXPECT_FALSE(TestNet::has_event(TestNet::events(invited), Event::refused));
    EXPECT_GE(invited.self_id(), 1);
    EXPECT_EQ(host.roster().size(), 2u);
}

TEST_F(OnlineRelay, TheHostWaitsInLineForItsLinkSlots) {
    RelayFixture::Switches switches;
    // The relay answers twice with a place in line before it grants the slots.
    switches.queue_answers = 2;
    use_relay(switches);
    set_env("TROV_NET_FORCE_RELAY", "1");
    Session& host = host_via();
    Session& client = join_code(host, "Kai");
    ASSERT_EQ(client.self_id(), 1);
    host.load();
    // Waiting starts with load itself, before any answer from the relay.
    EXPECT_TRUE(host.relay().wait().waiting);
    // Enough for the first place in line to reach the host and for the host to pass it on: the
    // client shows the same text.
    net.run_for(100, 50);
    EXPECT_EQ(relay_wait_text(host.relay().wait()), "Relay busy: 2nd in line, about 2 min");
    EXPECT_EQ(relay_wait_text(client.relay().wait()), "Relay busy: 2nd in line, about 2 min");
    net.run_for(8000, 100);
    EXPECT_FALSE(host.relay().wait().waiting);
    EXPECT_EQ(host.phase(), 1);
    EXPECT_EQ(client.phase(), 1);
}

TEST_F(OnlineRelay, ReliableMessagesSurviveLossDelayAndReordering) {
    RelayFixture::Switches switches;
    switches.loss = 0.3;
    switches.delay_ms = 40;
    switches.reorder = 0.2;
    // Fixes the relay's random choices, so that a failure can be run again.
    switches.seed = 38;
    use_relay(switches);
    set_env("TROV_NET_FORCE_RELAY", "1");
    Session& host = host_via();
    Session& client = net.add();
    ASSERT_TRUE(client.join_code(net.relay->address(), host.relay().code(), "Kai", "car", 0));
    net.run_for(6000, 20);
    ASSERT_EQ(client.self_id(), 1);
    // Takes the events of the join out of the way before the reports are sent.
    TestNet::events(host);

    // 2000 flag reports, each a reliable message the host logs as an event in arrival order.
    for (int i = 0; i < 2000; ++i) {
        // The value carries the report's number, so the host's events show both what arrived and
        // in which order.
        client.race().report_flag(0, FlagKind::jumped, static_cast<float>(i));
        // Sends in 40 bursts of 50 with 20 ms after each, so that many messages are under way at
        // once while packets are lost and swapped.
        if (i % 50 == 49) {
            net.run_for(20, 20);
        }
    }
    std::vector<float> values;
    // Allows up to 3000 * 20 ms, a minute of simulated time, for resends, and stops as soon as
    // 2000 reports are in.
    for (int round = 0; round < 3000 && values.size() < 2000; ++round) {
        net.run_for(20, 20);
        for (const Event& e : TestNet::events(host)) {
            if (e.kind == Event::flag_report) {
                values.push_back(e.value);
            }
        }
    }
    ASSERT_EQ(values.size(), 2000u);
    // Comparing each value with its index catches a repeated or swapped report as well as a lost
    // one. Whole numbers this small are exact in a float, so plain equality holds.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(values[i], static_cast<float>(i)) << i;
    }
    // Shows that the relay did drop packets, without which the test would pass on a good link and
    // prove nothing.
    EXPECT_GT(net.relay->dropped(), 100);
}

}  // namespace
}  // namespace trov::net
