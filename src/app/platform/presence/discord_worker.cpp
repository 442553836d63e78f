/*
 * Runs the presence connection as a loop on its own thread: wait until an attempt is due, connect
 * and shake hands, then alternate between sending a due activity and reading one frame. Values
 * cross to the main thread through the shared record under its mutex, while the connection state
 * stays in `Worker` and needs no lock. A lost connection goes through `disconnect`, which sets the
 * next attempt and marks the activity for sending again. `quit` ends the loop, and `say_goodbye`
 * follows.
 */
#include "app/platform/presence/discord_worker.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/platform/presence/discord_messages.h"
#include "app/platform/presence/discord_paths.h"
#include "app/platform/presence/discord_reader.h"
#include "core/log/log.h"

namespace trov::platform::discord {
namespace {

constexpr std::int64_t kRetryMs = 15000;
/// The whole handshake, however many pings come meanwhile.
constexpr std::int64_t kHandshakeMs = 3000;
// Bounds the read of a round. A new activity or `quit` has to wait for that read to end, since
// `wake` is not heard there.
constexpr int kRoundReadMs = 250;
constexpr std::int64_t kActivityGapMs = 5000;
constexpr int kLastReadMs = 200;
/// The longest real wait between looks at the clock while waiting to reconnect, so that a clock
/// other than the system's is followed too.
constexpr std::int64_t kWaitSliceMs = 1000;

using Shared = DiscordPresence::Shared;

class Worker {
public:
    Worker(std::shared_ptr<Shared> shared, std::string app_id,
           DiscordPresence::Surroundings surroundings)
        : shared_(std::move(shared)),
          app_id_(std::move(app_id)),
          env_(std::move(surroundings.env)),
          clock_(std::move(surroundings.clock)),
          pid_(surroundings.process_id),
          pipe_(clock_) {}

    void run();

private:
    /// False when the worker is to end.
    bool wait_for_attempt();
    void connect();
    /// The reason Discord gave for refusing, or none when it did not answer; `quit` ends it too.
    bool handshake(std::string& reason);
    void on_connected();
    void round();
    std::optional<std::optional<DiscordActivity>> activity_due();
    void take_frame(const Frame& frame);
    void take_event(const std::string& json);
    void say_goodbye();
    void disconnect(const char* status);
    void set_status(bool connected, const char* status);
    bool quit_asked();
    bool send_command(Op op, const std::string& json) { return pipe_.write(op, json); }
    std::uint32_t next_nonce() { return ++nonce_; }

    std::shared_ptr<Shared> shared_;
    std::string app_id_;
    EnvLookup env_;
    Clock clock_;
    std::int64_t pid_;
    // Must stay declared after `clock_`: it is built from that member, as the constructor's
    // argument has been moved from by then.
    Pipe pipe_;

    bool connected_ = false;
    std::int64_t next_attempt_ = 0;
    std::uint32_t nonce_ = 0;
    bool sent_on_connection_ = false;
    std::int64_t last_sent_ = 0;
    bool absence_logged_ = false;
};

void Worker::run() {
    for (;;) {
        if (!wait_for_attempt()) {
            break;
        }
        if (!connected_) {
            connect();
        } else {
            round();
        }
    }
    say_goodbye();
}

// While connected this only checks `quit`, so `round` follows without delay. Otherwise it waits in
// slices: with 2500 ms left, for 1000, 1000 and then 500, testing `quit` and the clock again after
// each wake, early ones included.
bool Worker::wait_for_attempt() {
    std::unique_lock lock(shared_->mutex);
    while (!shared_->quit && !connected_) {
        const std::int64_t left = next_attempt_ - clock_();
        if (left <= 0) {
            break;
        }
        const std::int64_t slice = std::min(left, kWaitSliceMs);
        shared_->wake.wait_for(lock, std::chrono::milliseconds(slice));
    }
    return !shared_->quit;
}

void Worker::connect() {
    if (!pipe_.open(socket_paths(env_))) {
        // Logged once per absence; `on_connected` resets the flag.
        if (!std::exchange(absence_logged_, true)) {
            log_message(LogLevel::info, "Discord: no Discord app found; trying again every 15 s");
        }
        next_attempt_ = clock_() + kRetryMs;
        set_status(false, "Discord is not running");
        return;
    }
    std::string reason;
    if (handshake(reason)) {
        on_connected();
        return;
    }
    // A handshake cut short by `quit` is no refusal, so it leaves no warning and no retry status.
    if (quit_asked()) {
        pipe_.close();
        return;
    }
    log_message(LogLevel::warning, "Discord: handshake refused%s%s", reason.empty() ? "" : ": ",
                reason.c_str());
    disconnect(reason.empty() ? "Discord did not answer" : "Discord refused the connection");
}

// Pings are answered until the first other frame decides: a READY event succeeds, and anything
// else is a refusal whose message becomes `reason`. A failed send, a timeout or `quit` leaves
// `reason` as it was.
bool Worker::handshake(std::string& reason) {
    if (!send_command(Op::handshake, handshake_json(app_id_))) {
        return false;
    }
    const std::int64_t deadline = clock_() + kHandshakeMs;
    Frame frame;
    while (!quit_asked() && pipe_.read_until(deadline, frame) == 1) {
        if (frame.op == static_cast<std::uint32_t>(Op::ping)) {
            send_command(Op::pong, frame.payload);
            continue;
        }
        if (frame.op == static_cast<std::uint32_t>(Op::frame) && is_ready(frame.payload)) {
            return true;
        }
        reason = error_message(frame.payload);
        return false;
    }
    return false;
}

void Worker::on_connected() {
    log_message(LogLevel::info, "Discord: connected");
    connected_ = true;
    set_status(true, "Connected");
    // Lets the first activity on this connection go out without a gap counted from the connection
    // before.
    sent_on_connection_ = false;
    absence_logged_ = false;
    // Join events go to connections that subscribed to them, so each new connection has to
    // subscribe again.
    if (!send_command(Op::frame, subscribe_json("ACTIVITY_JOIN", next_nonce()))) {
        disconnect("Disconnected");
    }
}

void Worker::round() {
    if (const auto due = activity_due()) {
        const std::int64_t sent_at = clock_();
        if (!send_command(Op::frame, activity_json(*due, pid_, next_nonce()))) {
            disconnect("Disconnected");
            return;
        }
        sent_on_connection_ = true;
        last_sent_ = sent_at;
    }
    Frame frame;
    const int read = pipe_.read(kRoundReadMs, frame);
    if (read < 0) {
        log_message(LogLevel::info, "Discord: disconnected");
        disconnect("Disconnected");
    } else if (read > 0) {
        take_frame(frame);
    }
}

/// The activity to send now, present or empty; nothing when none is due or it must wait.
std::optional<std::optional<DiscordActivity>> Worker::activity_due() {
    // With a last send at 10000, a change at 13000 stays dirty and goes out from 15000 on,
    // carrying whatever was set last by then.
    const bool too_soon = sent_on_connection_ && clock_() - last_sent_ < kActivityGapMs;
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->dirty || too_soon) {
        return std::nullopt;
    }
    // Cleared before the send; if that fails, `disconnect` sets it again.
    shared_->dirty = false;
    return shared_->activity;
}

void Worker::take_frame(const Frame& frame) {
    switch (static_cast<Op>(frame.op)) {
    case Op::frame:
        take_event(frame.payload);
        break;
    case Op::close:
        log_message(LogLevel::info, "Discord: closed (%s)", error_message(frame.payload).c_str());
        disconnect("Disconnected");
        break;
    case Op::ping:
        send_command(Op::pong, frame.payload);
        break;
    default:
        break;
    }
}

void Worker::take_event(const std::string& json) {
    const std::string event = event_name(json);
    if (event == "ERROR") {
        log_message(LogLevel::warning, "Discord: %s", error_message(json).c_str());
    } else if (event == "ACTIVITY_JOIN") {
        std::string secret = join_secret(json);
        // An empty secret must not overwrite one still waiting; a newer non-empty one does.
        if (!secret.empty()) {
            log_message(LogLevel::info, "Discord: joining from Discord");
            const std::lock_guard lock(shared_->mutex);
            shared_->join = std::move(secret);
        }
    }
}

/// Clears what the chat application shows before the connection closes.
void Worker::say_goodbye() {
    if (connected_) {
        send_command(Op::frame, activity_json(std::nullopt, pid_, next_nonce()));
        Frame ignored;
        // Waits for one frame, at most 200 ms, before the close; its content does not matter.
        pipe_.read(kLastReadMs, ignored);
    }
    pipe_.close();
}

void Worker::disconnect(const char* status) {
    pipe_.close();
    connected_ = false;
    next_attempt_ = clock_() + kRetryMs;
    // Takes and releases the mutex itself, so it must run before the lock below: the mutex is not
    // recursive, and nesting the two would deadlock.
    set_status(false, status);
    const std::lock_guard lock(shared_->mutex);
    // The next connection has been sent nothing yet, so the current activity is due again even if
    // it has not changed.
    shared_->dirty = true;
}

void Worker::set_status(bool connected, const char* status) {
    const std::lock_guard lock(shared_->mutex);
    shared_->connected = connected;
    shared_->status = status;
}

bool Worker::quit_asked() {
    const std::lock_guard lock(shared_->mutex);
    return shared_->quit;
}

}  // namespace

void run_worker(std::shared_ptr<DiscordPresence::Shared> shared, std::string app_id,
                DiscordPresence::Surroundings surroundings) {
    Worker(std::move(shared), std::move(app_id), std::move(surroundings)).run();
}

}  // namespace trov::platform::discord
