#include <gmock/gmock.h>

#include "core/bytes/sha256.h"
#include "core/text/strings.h"
#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"

namespace trov::net {
namespace {

using test::RawPeer;
using test::TestNet;

/// The tests' car records are "name:size" texts, one package each.
std::vector<NamedPackage> record_packages(ByteSpan record, bool extra) {
    if (extra) {
        return {};
    }
    const std::string text(as_text(record));
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return {};
    }
    return {
        {text.substr(0, colon), static_cast<std::uint32_t>(leading_int(text.substr(colon + 1)))}};
}

Bytes record_naming(const std::string& name, std::size_t size) {
    return to_bytes(name + ":" + std::to_string(size));
}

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

TEST_F(OnlinePackages, AskingForWhatOneOffersSendsNothing) {
    const std::string name = offer(package(100));
    owner.transfers().request_package(name, 1);
    EXPECT_EQ(owner.transfers().download(name), nullptr);
}

}  // namespace
}  // namespace trov::net
