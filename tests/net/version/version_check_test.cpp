/*
 * Runs the version check against a small UDP server on loopback that lives on a thread of its own.
 * A test builds the server with a ready-made answer, runs one check to its end and compares the
 * result, and in some cases also the query the server stored. The mutex guards that stored query,
 * which the server thread writes and the test thread reads.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "net/relay/relay_codec.h"
#include "net/socket/udp_socket.h"
#include "net/version/version_check.h"

namespace trov::net {
namespace {

/// A loopback stand-in for the relay server that answers every version query with `answer`,
/// or, when it is empty, stays silent.
class VersionServer {
public:
    // The socket is bound before the thread starts, so address() has its port as soon as the
    // constructor returns and the thread never sees an unbound socket.
    explicit VersionServer(Bytes answer) : answer_(std::move(answer)) {
        socket_.setup(AF_INET, 0);
        thread_ = std::thread([this] { serve(); });
    }
    // The thread uses the socket, mutex and buffers of this object, so it must be joined before
    // they are destroyed. Destroying a std::thread that is still joinable would end the program.
    ~VersionServer() {
        running_ = false;
        thread_.join();
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(socket_.local_port()); }
    /// Blocks until the server has read a query. A check that gave up may have sent its query
    /// before this server's thread was scheduled to read it, so a count read at once can be 0.
    void wait_for_query() const {
        std::unique_lock lock(mutex_);
        // The count is tested under the mutex that serve() holds while raising it, so a query
        // arriving between the test and the wait is not missed.
        queried_.wait(lock, [this] { return queries_.load() > 0; });
    }
    Bytes last_query() const {
        const std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void serve() {
        std::uint8_t buffer[2048];
        while (running_) {
            // The short wait of 5 ms is what lets the loop notice that running_ has turned false;
            // a wait without limit would hang the destructor.
            if (!socket_.wait_readable(5)) {
                continue;
            }
            Address from;
            // Reads until the socket is drained, as recv_from returns 0 when nothing is left.
            while (const std::size_t size = socket_.recv_from(from, buffer, sizeof buffer)) {
                {
                    const std::lock_guard lock(mutex_);
                    // Stored before the answer goes out, so a test that has its result can rely on
                    // last_query() holding the query.
                    last_.assign(buffer, buffer + size);
                    ++queries_;
                }
                queried_.notify_all();
                if (!answer_.empty()) {
                    socket_.send_to(from, answer_);
                }
            }
        }
    }

    Bytes answer_;
    UdpSocket socket_;
    std::atomic<bool> running_{true};
    std::atomic<int> queries_{0};
    // Mutable so that the const readers can lock it; the tests hold their server as const.
    mutable std::mutex mutex_;
    mutable std::condition_variable queried_;
    Bytes last_;
    std::thread thread_;
};

// The fields must stay in this order: the latest version 0.9.6, the minimum 0.9.1, the link, and
// last the game's name. Without a name nothing is written for it, not even an empty string.
Bytes versions_answer(std::uint16_t relay_version, const std::string& link,
                      const char* game = nullptr) {
    Writer w = rv_begin(Rv::versions, relay_version);
    put_version(w, {0, 9, 6, {}});
    put_version(w, {0, 9, 1, {}});
    w.str(link);
    if (game) {
        w.str(game);
    }
    return w.buf;
}

// Polls until the check hands over its result. The result can be taken only once: after that the
// check is no longer running and a second take() is empty. The server must outlive the call.
VersionCheck::Result run(const VersionServer& server, int timeout_ms,
                         std::optional<GameTag> tag = std::nullopt) {
    VersionCheck check;
    check.start(server.address(), {0, 9, 5, {}}, RvPlatform::linux, timeout_ms, std::move(tag));
    std::optional<VersionCheck::Result> result;
    while (!(result = check.take())) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(check.take());
    return *result;
}

TEST(OnlineRelay, TheVersionCheckTakesTheAnswer) {
    const VersionServer server(versions_answer(3, "https://example.org/download/{asset}"));
    const auto result = run(server, 60000);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.latest, (GameVersion{0, 9, 6, {}}));
    EXPECT_EQ(result.minimum, (GameVersion{0, 9, 1, {}}));
    EXPECT_EQ(result.url, "https://example.org/download/{asset}");

    const Bytes query = server.last_query();
    ASSERT_EQ(query.size(), 160u);
    EXPECT_EQ(query[6], 15);  // the version query
    EXPECT_EQ(query[21], 3);  // from Linux
}

TEST(OnlineRelay, TheVersionCheckRefusesOddLinksAndServers) {
    {
        // A link that is not accepted is blanked, but the check still succeeds and its versions
        // stand.
        const VersionServer server(versions_answer(3, "ftp://example.org/x"));
        const auto result = run(server, 60000);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.url, "");
    }
    {
        // 8 characters of scheme and 121 letters make 129, too long for a link.
        const VersionServer server(versions_answer(3, "https://" + std::string(121, 'a')));
        EXPECT_EQ(run(server, 60000).url, "");
    }
    {
        // The relay version must match exactly: 3 is accepted above, while 2 counts as out of date
        // and 4 as too new.
        const VersionServer server(versions_answer(2, "https://x"));
        EXPECT_EQ(run(server, 60000).error, "the relay server is out of date");
    }
    {
        const VersionServer server(versions_answer(4, "https://x"));
        EXPECT_EQ(run(server, 60000).error, "the relay server is newer than the game");
    }
    {
        const VersionServer server(versions_answer(3, "https://x", "other"));
        const auto result = run(server, 60000, GameTag{"zv3", {0, 9, 5, {}}});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, server.address() + " announces no versions for this game");
        // The game tag makes the query 39 bytes longer than the 160 of one without a tag.
        EXPECT_EQ(server.last_query().size(), 199u);
    }
}

TEST(OnlineRelay, ASilentServerGivesNoAnswer) {
    const VersionServer server({});
    // This check has to run into its timeout, so 30 ms keeps it short. The 60000 of the other
    // tests is only an upper limit, as their answers end the wait early.
    const auto result = run(server, 30);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "no answer from " + server.address());
    server.wait_for_query();
    const Bytes query = server.last_query();
    ASSERT_EQ(query.size(), 160u);
    EXPECT_EQ(query[6], 15);  // the version query
}

}  // namespace
}  // namespace trov::net
