/*
 * Runs one UDP question and answer with the relay server on a detached thread. `start` hands the
 * thread a copy of the query and a shared `State`; the thread resends until an answer finishes the
 * exchange, then stores the result and sets `done` under the mutex. The owner's side reads `done`
 * and the result under that same mutex, while `cancel` is atomic because the loop polls it without
 * locking.
 */
#include "net/version/version_check.h"

#include <algorithm>
#include <thread>

#include "net/socket/clock.h"
#include "net/socket/udp_socket.h"

namespace trov::net {
namespace {

constexpr std::size_t kQuerySize = 160;
constexpr std::size_t kTaggedQuerySize = 199;
constexpr std::size_t kAnswerBuffer = 512;
constexpr std::size_t kMaxLink = 128;
// Milliseconds. The longest single wait for a datagram, and so roughly how long the loop can take
// to notice `cancel`.
constexpr double kLongestWait = 100;

struct Query {
    std::string server;
    GameVersion version;
    RvPlatform platform;
    int timeout_ms;
    std::optional<GameTag> tag;
};

Bytes query_datagram(const Query& q) {
    Writer writer = rv_request(Rv::version_query, 0, q.version);
    writer.u8_(static_cast<std::uint8_t>(q.platform));
    if (q.tag) {
        put_game_tag(writer, *q.tag);
    }
    rv_pad(writer, q.tag ? kTaggedQuerySize : kQuerySize);
    // `buf` is a member of a local object, so a plain return would copy it.
    return std::move(writer.buf);
}

bool usable_link(const std::string& url) {
    return url.size() <= kMaxLink && (url.starts_with("https://") || url.starts_with("http://"));
}

enum class Outcome { ignored, finished };

/// One datagram from the server's address; `result` is complete when it finishes the exchange.
Outcome handle_answer(ByteSpan bytes, const Query& q, VersionCheck::Result& result) {
    const std::uint16_t version = rv_version(bytes);
    if (version == 0) {
        return Outcome::ignored;
    }
    // Compared before the body is parsed, so a server with another protocol ends the check at once
    // with a clear error instead of running into the time limit.
    if (version != kRelayProtocol) {
        result.error = version < kRelayProtocol ? "the relay server is out of date"
                                                : "the relay server is newer than the game";
        return Outcome::finished;
    }
    Rv kind{};
    Reader reader;
    if (!rv_parse(bytes, kind, reader) || kind != Rv::versions) {
        return Outcome::ignored;
    }
    const GameVersion latest = get_version(reader);
    const GameVersion minimum = get_version(reader);
    std::string url = reader.str();
    if (!reader.ok) {
        return Outcome::ignored;
    }
    // A tagged query expects its game id after the link. An answer without it, or with a different
    // id, is a final failure, as its versions cannot be taken to be this game's.
    if (q.tag) {
        const std::string game = reader.str();
        if (!reader.ok || game != q.tag->id) {
            result.error = q.server + " announces no versions for this game";
            return Outcome::finished;
        }
    }
    result.latest = latest;
    result.minimum = minimum;
    // An unusable link is dropped, but the versions still count and the result is `ok`.
    result.url = usable_link(url) ? std::move(url) : std::string();
    result.ok = true;
    return Outcome::finished;
}

/// Reads every waiting datagram; true once one finished the exchange.
bool drain(UdpSocket& socket, const Address& server, const Query& q, VersionCheck::Result& result) {
    std::uint8_t buffer[kAnswerBuffer];
    Address from;
    while (const std::size_t size = socket.recv_from(from, buffer, sizeof buffer)) {
        if (!(from == server)) {
            continue;
        }
        if (handle_answer(ByteSpan(buffer, size), q, result) == Outcome::finished) {
            return true;
        }
    }
    return false;
}

/// Sends the query until the server answers, the time is up or the check is cancelled.
VersionCheck::Result ask_server(const Query& q, const std::atomic<bool>& cancel) {
    VersionCheck::Result result;
    Address server;
    std::string error;
    if (!resolve(q.server, kRelayPort, server, &error)) {
        result.error = error.empty() ? "cannot find " + q.server : error;
        return result;
    }
    UdpSocket socket;
    if (!socket.open_for(server, &result.error)) {
        return result;
    }
    const Bytes query = query_datagram(q);
    // A limit of 3000 ms sends at about 0, 1000 and 2000 ms, so one lost datagram does not fail
    // the check. The floor of 1 keeps `next_send` advancing when the limit is below 3 ms.
    const double period = std::max(1, q.timeout_ms / 3);
    const double deadline = now_ms() + q.timeout_ms;
    double next_send = now_ms();
    bool finished = false;
    while (!finished && !cancel.load() && now_ms() < deadline) {
        if (now_ms() >= next_send) {
            socket.send_to(server, query);
            next_send += period;
        }
        // Sleeps until the next send or the deadline, whichever is nearer. The lower bound of 1 ms
        // keeps an overdue send from turning this into a zero wait.
        const double wait = std::clamp(std::min(next_send, deadline) - now_ms(), 1.0, kLongestWait);
        if (socket.wait_readable(static_cast<int>(wait))) {
            finished = drain(socket, server, q, result);
        }
    }
    if (!finished) {
        result = {};
        result.error = "no answer from " + q.server;
    }
    return result;
}

}  // namespace

// Only asks the thread to stop and does not wait for it; the thread's own reference keeps `State`
// alive until it ends.
VersionCheck::~VersionCheck() {
    if (state_) {
        state_->cancel.store(true);
    }
}

void VersionCheck::start(const std::string& server, const GameVersion& version, RvPlatform platform,
                         int timeout_ms, std::optional<GameTag> tag) {
    if (state_) {
        state_->cancel.store(true);
    }
    // A new `State` for each run: an abandoned thread still writes its result, but into the old
    // one, where it cannot be mistaken for the new answer.
    state_ = std::make_shared<State>();
    Query query{server, version, platform, timeout_ms, std::move(tag)};
    // Captures the state and the query but not `this`, so the `VersionCheck` may be destroyed
    // while the thread runs.
    std::thread([state = state_, query = std::move(query)] {
        Result result = ask_server(query, state->cancel);
        {
            const std::lock_guard lock(state->mutex);
            state->result = std::move(result);
            state->done = true;
        }
        state->ended.notify_all();
    }).detach();
}

bool VersionCheck::running() const {
    if (!state_) {
        return false;
    }
    const std::lock_guard lock(state_->mutex);
    return !state_->done;
}

void VersionCheck::wait() const {
    if (!state_) {
        return;
    }
    std::unique_lock lock(state_->mutex);
    // The predicate covers a check that ended before this call as well as spurious wakeups. The
    // result stays available to `take`.
    state_->ended.wait(lock, [this] { return state_->done; });
}

std::optional<VersionCheck::Result> VersionCheck::take() {
    if (!state_) {
        return std::nullopt;
    }
    const std::lock_guard lock(state_->mutex);
    // `done` stays set after the result is handed out, so `taken` is what makes later calls return
    // nothing.
    if (!state_->done || state_->taken) {
        return std::nullopt;
    }
    state_->taken = true;
    return state_->result;
}

}  // namespace trov::net
