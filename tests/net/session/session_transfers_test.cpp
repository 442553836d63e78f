#include <gmock/gmock.h>

#include "core/bytes/sha256.h"
#include "core/text/strings.h"
#include "net/session/cars/package_budget.h"
#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

/// The tests' car records are "name:size" texts, one for each package, joined by ",".
std::vector<NamedPackage> record_packages(ByteSpan record, bool extra) {
    if (extra) {
        return {};
    }
    std::vector<NamedPackage> named;
    for (const std::string_view item : split(as_text(record), ',')) {
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            named.push_back({std::string(item.substr(0, colon)),
                             static_cast<std::uint32_t>(leading_int(item.substr(colon + 1)))});
        }
    }
    return named;
}

Bytes record_naming(const std::string& name, std::size_t size) {
    return to_bytes(name + ":" + std::to_string(size));
}

constexpr std::size_t kMiB = 1u << 20;

Bytes package(std::size_t size, std::uint8_t seed = 1) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    }
    return bytes;
}

std::optional<Event> last_of(Session& s, int kind) {
    std::optional<Event> found;
    for (Event& e : TestNet::events(s)) {
        if (e.kind == kind) {
            found = std::move(e);
        }
    }
    return found;
}

class OnlinePackages : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
        for (Session* s : {&host, &owner, &asker, &other}) {
            s->transfers().set_record_packages(record_packages);
        }
        for (Session* s : {&owner, &asker, &other}) {
            ASSERT_TRUE(s->join(test::loopback(host), "P", "car", 0));
            net.settle();
        }
        ASSERT_EQ(other.self_id(), 3);
    }

    /// The owner offers a package and names it in its record.
    std::string offer(const Bytes& bytes, std::size_t named_size = 0) {
        const std::string name = sha256_hex(bytes);
        owner.transfers().offer_package(name, bytes);
        owner.set_car_info(record_naming(name, named_size ? named_size : bytes.size()));
        net.settle();
        return name;
    }

    TestNet net;
    Session& host = net.add();
    Session& owner = net.add();
    Session& asker = net.add();
    Session& other = net.add();
};

TEST_F(OnlinePackages, APackageTravelsThroughTheHostToEveryAsker) {
    const Bytes bytes = package(2500);
    const std::string name = offer(bytes);
    asker.transfers().request_package(name, 1);
    other.transfers().request_package(name, 1);
    net.run_for(200, 20);
    for (Session* s : {&asker, &other}) {
        const auto received = last_of(*s, Event::package_received);
        ASSERT_TRUE(received) << s->self_id();
        EXPECT_EQ(received->text, name);
        EXPECT_EQ(s->transfers().download(name)->received, 2500u);
        EXPECT_EQ(s->transfers().take_package(name), bytes);
        EXPECT_EQ(s->transfers().download(name), nullptr);
    }
    EXPECT_EQ(SessionAccess::offered(host), 1u);  // the host keeps a copy for later askers

    // When no record names it any more, the host's copy goes.
    owner.set_car_info(to_bytes(std::string("nothing")));
    net.settle();
    EXPECT_EQ(SessionAccess::offered(host), 0u);
}

TEST_F(OnlinePackages, OnlyWhatARecordNamesIsFetchedAndNoLarger) {
    const Bytes bytes = package(2500);
    const std::string name = offer(bytes, 1000);
    asker.transfers().request_package(name, 1);
    net.run_for(200, 20);
    auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "bad transfer");

    const std::string unnamed = sha256_hex(package(10, 9));
    owner.transfers().offer_package(unnamed, package(10, 9));
    asker.transfers().request_package(unnamed, 1);
    asker.transfers().request_package(unnamed, 0);
    net.run_for(100, 20);
    failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "not available");
    EXPECT_EQ(SessionAccess::offered(host), 0u);
}

TEST_F(OnlinePackages, ABadHashFailsAndARetryStartsAfresh) {
    const Bytes bytes = package(1500);
    const std::string wrong = sha256_hex(package(1500, 2));
    owner.transfers().offer_package(wrong, bytes);
    owner.set_car_info(record_naming(wrong, 1500));
    net.settle();
    asker.transfers().request_package(wrong, 1);
    net.run_for(100, 20);
    const auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "the package does not match its hash");
    EXPECT_FALSE(asker.transfers().take_package(wrong));
    ASSERT_NE(asker.transfers().download(wrong), nullptr);

    owner.transfers().offer_package(wrong, package(1500, 2));
    asker.transfers().request_package(wrong, 1);
    net.run_for(100, 20);
    EXPECT_TRUE(last_of(asker, Event::package_received));
}

TEST_F(OnlinePackages, AnOwnerWhoLeavesFailsTheDownload) {
    const std::string name = offer(package(200000));
    asker.transfers().request_package(name, 1);
    host.transfers().request_package(name, 1);
    test::poll_all_sent(asker);
    test::poll_all_sent(host);   // asks the owner
    test::poll_all_sent(owner);  // the first chunks
    test::poll_all_sent(host);
    ASSERT_GT(host.transfers().download(name)->received, 0u);
    ASSERT_FALSE(host.transfers().download(name)->done);
    owner.close();
    net.run_for(100, 20);
    const auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "that player is gone");
    const auto host_failed = last_of(host, Event::package_failed);
    ASSERT_TRUE(host_failed);
    EXPECT_EQ(host_failed->detail, "that player is gone");
}

TEST_F(OnlinePackages, AnOwnerWhoLeavesFailsOnlyTheDownloadsAskedOfThem) {
    const std::string staying = offer(package(200000));
    const Bytes leaving_bytes = package(200000, 5);
    const std::string leaving = sha256_hex(leaving_bytes);
    other.transfers().offer_package(leaving, leaving_bytes);
    other.set_car_info(record_naming(leaving, leaving_bytes.size()));
    net.settle();
    asker.transfers().request_package(staying, 1);
    asker.transfers().request_package(leaving, 3);
    test::poll_all_sent(asker);
    test::poll_all_sent(host);  // asks both owners
    test::poll_all_sent(owner);
    test::poll_all_sent(other);
    test::poll_all_sent(host);
    ASSERT_FALSE(host.transfers().download(staying)->done);
    ASSERT_FALSE(host.transfers().download(leaving)->done);
    other.close();
    net.run_for(400, 20);
    std::vector<std::string> outcomes;
    for (const Event& e : TestNet::events(asker)) {
        if (e.kind == Event::package_received || e.kind == Event::package_failed) {
            outcomes.push_back(e.text + ": " + (e.kind == Event::package_failed ? e.detail : "ok"));
        }
    }
    EXPECT_THAT(outcomes,
                testing::UnorderedElementsAre(leaving + ": that player is gone", staying + ": ok"));
    EXPECT_EQ(asker.transfers().take_package(staying), package(200000));
}

TEST_F(OnlinePackages, UploadsWaitWhileARaceRuns) {
    const std::string name = offer(package(30000));
    host.load();
    asker.transfers().request_package(name, 1);
    net.run_for(300, 20);
    EXPECT_FALSE(asker.transfers().download(name)->done);
    EXPECT_EQ(asker.transfers().download(name)->received, 0u);
    host.lobby();
    net.run_for(300, 20);
    EXPECT_TRUE(asker.transfers().download(name)->done);
}

TEST_F(OnlinePackages, ChunksCountOnlyFromTheLinkThatWasAsked) {
    const Bytes bytes = package(2000);
    const std::string name = offer(bytes);
    // The host asks the owner; a raw client answers first with a spoiled chunk.
    RawPeer raw(host);
    raw.send(RawPeer::packet(0, {{0, RawPeer::hello()}}));
    test::poll_all_sent(host);
    host.transfers().request_package(name, 1);
    Writer chunk;
    chunk.u8_(static_cast<std::uint8_t>(Msg::package_chunk));
    chunk.str(name);
    chunk.u32_(2000);
    chunk.u32_(0);
    chunk.bytes(Bytes(1000, 0xEE));
    Writer error;
    error.u8_(static_cast<std::uint8_t>(Msg::package_error));
    error.str(name);
    error.str("spoiled");
    raw.send(RawPeer::packet(0, {{1, chunk.buf}, {2, error.buf}}));
    test::poll_all_sent(host);
    EXPECT_FALSE(host.transfers().download(name)->failed);
    net.run_for(200, 20);
    const auto received = last_of(host, Event::package_received);
    ASSERT_TRUE(received);
    EXPECT_EQ(host.transfers().take_package(name), bytes);
}

TEST_F(OnlinePackages, AChunkFromTheOwnerThatSkipsAheadFailsTheTransferAtOnce) {
    const std::string name = offer(package(2000));
    host.transfers().request_package(name, 1);
    // The owner's link, as the host hears it, sends the second half first.
    Conn from_owner;
    from_owner.player = 1;
    Writer chunk;
    chunk.str(name);
    chunk.u32_(2000);
    chunk.u32_(1000);
    chunk.bytes(Bytes(1000, 0xEE));
    Reader reader(chunk.view());
    host.transfers().handle_chunk(from_owner, reader);
    ASSERT_NE(host.transfers().download(name), nullptr);
    EXPECT_TRUE(host.transfers().download(name)->failed);
    const auto failed = last_of(host, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "bad transfer");
}

TEST_F(OnlinePackages, AnOwnerOnItsWayOutIsNotAsked) {
    const std::string name = offer(package(100));
    // The host lets the owner's link go a while from now, as after a refusal or a kick.
    for (const auto& conn : SessionAccess::conns(host)) {
        if (!conn->peer && conn->player == 1) {
            conn->close_at = net.clock.now() + 60000;
        }
    }
    asker.transfers().request_package(name, 1);
    net.run_for(100, 20);
    const auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "not available");
}

TEST_F(OnlinePackages, AskingForWhatOneOffersSendsNothing) {
    const std::string name = offer(package(100));
    owner.transfers().request_package(name, 1);
    EXPECT_EQ(owner.transfers().download(name), nullptr);
}

TEST_F(OnlinePackages, NoPackageIsFetchedForItsOwnOwner) {
    const std::string name = offer(package(2500));
    // Only a hostile client asks the host for its own package, to have the host fetch and keep it.
    Writer request;
    request.u8_(static_cast<std::uint8_t>(Msg::package_request));
    request.str(name);
    request.u8_(static_cast<std::uint8_t>(owner.self_id()));
    SessionAccess::send_reliable(owner, *SessionAccess::host_conn(owner), request);
    net.run_for(200, 20);
    EXPECT_EQ(SessionAccess::offered(host), 0u);
    EXPECT_EQ(host.transfers().download(name), nullptr);

    // Nor does this game ask for a package of its own player's that it does not offer.
    const std::string unoffered = sha256_hex(package(10, 9));
    asker.transfers().request_package(unoffered, static_cast<std::uint8_t>(asker.self_id()));
    const auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail, "that is your own package");
}

// The host keeps only so much of each seat's packages and of all of them, counted at the sizes the
// records give until the bytes are here; the player who asked is told why.
TEST_F(OnlinePackages, TheHostKeepsOnlySoMuchOfEachSeatsPackagesAndOfAll) {
    const Bytes small = package(2500);
    const Bytes second = package(2500, 2);
    const Bytes third = package(2500, 3);
    const std::string a = sha256_hex(small);
    const std::string b = sha256_hex(second);
    const std::string c = sha256_hex(third);
    owner.transfers().offer_package(a, small);
    owner.transfers().offer_package(b, second);
    owner.set_car_info(
        to_bytes(a + ":" + std::to_string(24 * kMiB) + "," + b + ":" + std::to_string(24 * kMiB)));
    other.transfers().offer_package(c, third);
    other.set_car_info(record_naming(c, 2500));
    net.settle();

    // Asked at once, the first takes 24 of the owner's 40 MiB; the second does not fit.
    asker.transfers().request_package(a, 1);
    asker.transfers().request_package(b, 1);
    net.run_for(200, 20);
    EXPECT_TRUE(asker.transfers().download(a)->done);
    ASSERT_TRUE(asker.transfers().download(b)->failed);
    const auto failed = last_of(asker, Event::package_failed);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, b);
    EXPECT_EQ(failed->detail, "the host keeps no more of that player's packages");

    // Here, the first counts at its own size, and the second fits.
    asker.transfers().request_package(b, 1);
    net.run_for(200, 20);
    EXPECT_TRUE(asker.transfers().download(b)->done);
    EXPECT_TRUE(last_of(asker, Event::package_received));

    // Large claims of three seats, all on their way at once, fill the session's budget.
    const auto claim = [](const Bytes& bytes, std::size_t mib) {
        return sha256_hex(bytes) + ":" + std::to_string(mib * kMiB);
    };
    const Bytes of_owner = package(3000, 4);
    const Bytes of_asker = package(3000, 5);
    const Bytes of_other = package(3000, 6);
    const Bytes more_of_other = package(3000, 7);
    owner.transfers().offer_package(sha256_hex(of_owner), of_owner);
    asker.transfers().offer_package(sha256_hex(of_asker), of_asker);
    other.transfers().offer_package(sha256_hex(of_other), of_other);
    other.transfers().offer_package(sha256_hex(more_of_other), more_of_other);
    owner.set_car_info(to_bytes(claim(of_owner, 32)));
    asker.set_car_info(to_bytes(claim(of_asker, 32)));
    other.set_car_info(to_bytes(claim(of_other, 32) + "," + claim(more_of_other, 8)));
    net.settle();
    // The asker's requests reach the host first, as its machine is polled first.
    asker.transfers().request_package(sha256_hex(of_owner), 1);
    asker.transfers().request_package(sha256_hex(of_other), 3);
    asker.transfers().request_package(sha256_hex(more_of_other), 3);
    other.transfers().request_package(sha256_hex(of_asker), 2);
    net.run_for(200, 20);
    for (const Bytes* bytes : {&of_owner, &of_other, &more_of_other}) {
        EXPECT_TRUE(asker.transfers().download(sha256_hex(*bytes))->done);
    }
    const auto refused = last_of(other, Event::package_failed);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, sha256_hex(of_asker));
    EXPECT_EQ(refused->detail, "the host keeps no more packages in this session");
}

// What the host sends a seat counts each time, so a player who asks for one large package over
// and over soon stops getting it; another seat, or the next player in this one, starts afresh.
TEST(PackageBudgets, WhatTheHostSendsASeatCountsEachTime) {
    PackageBudget budget;
    const std::uint64_t largest = kMaxPackage;
    int sends = 0;
    for (; sends < 100 && budget.send_refusal(2, largest).empty(); ++sends) {
        budget.sent(2, largest);
    }
    EXPECT_EQ(sends, 6);
    EXPECT_EQ(budget.send_refusal(2, 1), "the host sends you no more packages in this session");
    EXPECT_EQ(budget.send_refusal(3, largest), "");
    budget.seat_gone(2);
    EXPECT_EQ(budget.send_refusal(2, largest), "");
}

}  // namespace
}  // namespace trov::net
