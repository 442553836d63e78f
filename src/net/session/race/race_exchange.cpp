/*
 * Carries a race from loading to the way back to the lobby, turning local calls into messages and
 * received messages into events. The host leads: start_load builds the grid and go fixes the
 * start, while clients follow through handle_load and handle_go. Car states then flow through
 * handle_state into remotes_ and the judge, and the host passes them on between clients that lack
 * a link of their own. For states, finishes and departures the host takes the sender's id from the
 * connection, not from the message. Received steps are measured against race_start_, so states far
 * into a race are refused until the start is known.
 */
#include "net/session/race/race_exchange.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "net/session/links/messages.h"

namespace trov::net {
namespace {

constexpr std::size_t kMaxGridIds = 32;
constexpr double kStepsPerSecond = 60;
/// A sender's clock may run this far ahead of ours, in steps: the offset between the two clocks
/// is only an estimate.
constexpr double kStepsAheadAllowed = 180;
/// A race makes a state of each car a step; a machine that catches up after a stall runs up to
/// half a second of steps in one frame, and one held up for seconds sends what it ran at once.
constexpr double kStatesASecond = 90;
// A sender begins with this many saved up, which is four seconds of steps at 60 a second. Once
// spent, the store fills again at 90 a second, in about 2.7 seconds.
constexpr double kStatesSavedUp = 240;
constexpr int kMaxLaps = 99;
/// Far longer than 99 laps of any course take.
constexpr double kLongestFinishSeconds = 24 * 3600.0;

/// The car state message, written over the last one in `w` so that its room is reused.
const Writer& state_msg(const CarSnapshot& snapshot, Writer& w) {
    // The result refers to `w` itself, so it holds only until the next state is written into the
    // same writer. The callers here send it before they write another.
    w.buf.clear();
    w.u8_(static_cast<std::uint8_t>(Msg::car_state));
    write_snapshot(w, snapshot);
    return w;
}

Writer finish_msg(std::uint8_t id, double total, double best_lap) {
    Writer w = begin_message(Msg::finish);
    w.u8_(id);
    w.f64_(total);
    w.f64_(best_lap);
    return w;
}

Writer player_gone_msg(std::uint8_t id) {
    Writer w = begin_message(Msg::player_gone);
    w.u8_(id);
    return w;
}

}  // namespace

RaceExchange::RaceExchange(Links& links, const Role& role, Lobby& lobby,
                           const LinkPairs& linked_pairs, Events& events, const Clock& clock,
                           LinkOf link_of)
    : links_(links),
      role_(role),
      lobby_(lobby),
      linked_pairs_(linked_pairs),
      events_(events),
      clock_(clock),
      link_of_(std::move(link_of)) {}

// The id check matters because callers cast self_id to a byte: a negative id would go out as a
// large player number, -1 as 255.
bool RaceExchange::sending() const {
    return links_.open() && role_.self_id >= 0;
}

void RaceExchange::enter_phase(int phase) {
    lobby_.enter_phase(phase);
    forget_race();
    race_start_ = 0;
}

// Steps start low again in a new race, so a remote kept from the last one would make store_state
// drop the new states as late. The start time, the grid and the flags are left alone here.
void RaceExchange::forget_race() {
    remotes_.clear();
    judge_.clear();
    false_contacts_.clear();
    contacts_refused_ = 0;
    state_allowances_.clear();
    states_cut_.clear();
}

void RaceExchange::clear() {
    forget_race();
    // Flags and the log-once sets behind them outlast a single race, which is why forget_race does
    // not touch them.
    flags_.clear();
    flags_logged_.clear();
    contacts_cut_.clear();
    race_start_ = 0;
}

void RaceExchange::start_load() {
    enter_phase(Lobby::kLoading);
    const Settings& settings = lobby_.settings();
    const std::size_t cpus = settings.cpu_cars.size();
    // The setting may ask for more cars ahead than there are, so it is capped. With 5 CPU cars and
    // 2 ahead, the grid is kFirstCpuId + 0 and + 1, then the roster in its order, then + 2 to + 4.
    const std::size_t ahead = std::min<std::size_t>(cpus, settings.cpu_ahead);
    grid_.clear();
    for (std::size_t i = 0; i < ahead; ++i) {
        grid_.push_back(static_cast<std::uint8_t>(kFirstCpuId + i));
    }
    for (const Player& p : lobby_.roster()) {
        grid_.push_back(p.id);
    }
    for (std::size_t i = ahead; i < cpus; ++i) {
        grid_.push_back(static_cast<std::uint8_t>(kFirstCpuId + i));
    }
    Writer w = begin_message(Msg::load);
    w.str(settings.course);
    w.u8_(static_cast<std::uint8_t>(settings.laps));
    w.u8_(static_cast<std::uint8_t>(grid_.size()));
    w.bytes(grid_);
    links_.to_every_client(w);
    lobby_.changed();
    Event event = event_of(Event::load);
    event.detail = settings.course;
    event.laps = settings.laps;
    event.data = grid_;
    events_.push_back(std::move(event));
}

// Reads the fields in the order start_load writes them. A refused load returns before the lobby,
// the grid or the last race's states are touched.
void RaceExchange::handle_load(Reader& reader) {
    const std::string course = outside_text(reader.str());
    const std::uint8_t laps = reader.u8_();
    const std::uint8_t count = reader.u8_();
    const ByteSpan ids = reader.bytes(count);
    if (!reader.ok) {
        return;
    }
    // A grid that leaves this player out, repeats a car or holds more than a race can is no race
    // a host starts.
    const std::set<std::uint8_t> distinct(ids.begin(), ids.end());
    const bool ours =
        role_.self_id >= 0 && distinct.contains(static_cast<std::uint8_t>(role_.self_id));
    // Comparing the sizes finds repeats: ids 1, 2, 2 give a set of two against a list of three. An
    // empty grid fails as well, since this player cannot be in it.
    if (distinct.size() != ids.size() || ids.size() > kMaxGridIds || !ours || laps < 1 ||
        laps > kMaxLaps) {
        return;
    }
    lobby_.follow_load(course, laps);
    grid_ = to_bytes(ids);
    forget_race();
    Event event = event_of(Event::load);
    event.detail = course;
    event.laps = laps;
    event.data = grid_;
    events_.push_back(std::move(event));
}

void RaceExchange::loaded() {
    if (role_.hosting) {
        lobby_.set_loaded();
        return;
    }
    if (Conn* host = links_.host_conn()) {
        links_.send_reliable(*host, begin_message(Msg::loaded));
    }
}

bool RaceExchange::all_loaded() const {
    const std::vector<Player>& roster = lobby_.roster();
    // all_of is true for an empty range, so without the empty check a roster with nobody in it
    // would count as loaded.
    return role_.hosting && !roster.empty() &&
           std::all_of(roster.begin(), roster.end(), [](const Player& p) { return p.loaded; });
}

void RaceExchange::go(std::uint32_t delay_ms) {
    if (!role_.hosting) {
        return;
    }
    lobby_.follow_go();
    // The start goes out on the host's clock, and each client converts it for itself in
    // race_start_ms.
    race_start_ = clock_() + delay_ms;
    Writer w = begin_message(Msg::go);
    w.f64_(race_start_);
    links_.to_every_client(w);
    Event event = event_of(Event::go);
    event.start = race_start_;
    events_.push_back(std::move(event));
}

void RaceExchange::handle_go(Reader& reader) {
    const double start = reader.f64_();
    if (!reader.ok) {
        return;
    }
    // Kept as sent, on the host's clock. It must be stored before the event is filled in, because
    // race_start_ms converts from this field.
    race_start_ = start;
    lobby_.follow_go();
    Event event = event_of(Event::go);
    event.start = race_start_ms();
    events_.push_back(std::move(event));
}

double RaceExchange::race_start_ms() const {
    if (race_start_ <= 0) {
        return 0;
    }
    // A client takes off the estimated offset at each call, so a better estimate moves the result.
    // With a start of 50000 and an offset of 1200, the race starts at 48800 on this machine.
    return role_.hosting ? race_start_ : race_start_ - links_.clock_offset_ms();
}

void RaceExchange::back_to_lobby_state() {
    enter_phase(Lobby::kInLobby);
    events_.push_back(event_of(Event::back_to_lobby));
}

void RaceExchange::back_to_lobby() {
    lobby_.unready_all();
    links_.to_every_client(begin_message(Msg::back_to_lobby));
    lobby_.changed();
    back_to_lobby_state();
}

void RaceExchange::handle_back_to_lobby() {
    back_to_lobby_state();
}

void RaceExchange::send_state(const CarSnapshot& snapshot) {
    if (!sending()) {
        return;
    }
    CarSnapshot own = snapshot;
    own.player = static_cast<std::uint8_t>(role_.self_id);
    // The judge needs this machine's own car too, as contacts are weighed against its view of both
    // cars.
    judge_.note_state(own);
    const Writer& w = state_msg(own, state_);
    for (const auto& conn : links_.all()) {
        // A client sends to the host and its peers alike. The host leaves out connections that
        // have no player yet, and both leave out those that are closing.
        if (conn->close_at == 0 && (!role_.hosting || conn->player >= 0)) {
            links_.send_unreliable(*conn, w);
        }
    }
}

void RaceExchange::send_cpu_state(const CarSnapshot& snapshot) {
    // Unlike send_state, this keeps the id the caller gave, so an id outside the CPU range is
    // turned away rather than sent as a player's state.
    if (!role_.hosting || !is_cpu_id(snapshot.player)) {
        return;
    }
    judge_.note_state(snapshot);
    const Writer& w = state_msg(snapshot, state_);
    for (const auto& conn : links_.all()) {
        if (links_.is_client_link(*conn)) {
            links_.send_unreliable(*conn, w);
        }
    }
}

void RaceExchange::handle_state(const Conn& conn, Reader& reader, double time) {
    CarSnapshot snapshot;
    if (!read_snapshot(reader, snapshot)) {
        return;
    }
    if (role_.hosting) {
        if (conn.player < 0) {
            return;
        }
        const auto sender = static_cast<std::uint8_t>(conn.player);
        // The allowance is asked first, so a state with an impossible step still uses up one of
        // the sender's.
        if (!state_allowed(sender) || !step_possible(snapshot.sequence)) {
            return;
        }
        snapshot.player = sender;
        const Writer& w = state_msg(snapshot, state_);
        for (const auto& other : links_.all()) {
            if (other.get() == &conn || other->player < 0 || other->close_at > 0) {
                continue;
            }
            const auto b = static_cast<std::uint8_t>(other->player);
            // Both directions must be reported. While only one client of the pair has its link,
            // the host keeps passing states on, and a state that arrives twice is dropped by its
            // sequence in store_state.
            if (linked_pairs_.contains({sender, b}) && linked_pairs_.contains({b, sender})) {
                continue;
            }
            links_.send_unreliable(*other, w);
        }
    } else if (conn.peer) {
        // A peer speaks only for its own car, whatever id it wrote. States from the host keep
        // theirs, as they may belong to any other client or to a CPU car, and this player's own
        // are ignored.
        snapshot.player = static_cast<std::uint8_t>(conn.player);
    } else if (snapshot.player == role_.self_id) {
        return;
    }
    store_state(snapshot, time);
}

void RaceExchange::store_state(const CarSnapshot& snapshot, double time) {
    if (!step_possible(snapshot.sequence)) {
        return;
    }
    Remote& entry = remotes_[snapshot.player];
    // States travel unreliably and may arrive late or twice, so only a higher sequence replaces
    // the stored one. The count tells an entry just made from one that holds a state, which lets a
    // first state with sequence 0 in.
    if (entry.count != 0 && snapshot.sequence <= entry.snapshot.sequence) {
        return;
    }
    entry.snapshot = snapshot;
    entry.time = time;
    ++entry.count;
    judge_.note_state(snapshot);
}

bool RaceExchange::step_possible(std::uint32_t sequence) const {
    const double start = race_start_ms();
    const double run_ms = start > 0 ? std::max(0.0, clock_() - start) : 0.0;
    // Ten seconds after the start the highest step accepted is 10 * 60 + 180 = 780. Before the
    // start, or with no start known, it is 180.
    return sequence <= run_ms / 1000 * kStepsPerSecond + kStepsAheadAllowed;
}

bool RaceExchange::state_allowed(std::uint8_t sender) {
    // try_emplace makes a full allowance for a sender's first state and leaves an existing one as
    // it is, so later states do not refill it.
    auto allowance = state_allowances_.try_emplace(sender, kStatesASecond, kStatesSavedUp).first;
    if (allowance->second.take(clock_())) {
        return true;
    }
    // insert reports true only for a new entry, so a flood of states logs one warning per sender
    // until forget_race empties the set.
    if (states_cut_.insert(sender).second) {
        log_message(LogLevel::warning,
                    "Online: %s sends car states faster than a race makes them; the rest are "
                    "dropped",
                    name_of(sender).c_str());
    }
    return false;
}

const RaceExchange::Remote* RaceExchange::remote(std::uint8_t id) const {
    const auto found = remotes_.find(id);
    return found == remotes_.end() ? nullptr : &found->second;
}

void RaceExchange::send_finish(double total, double best_lap) {
    if (!sending()) {
        return;
    }
    links_.to_every_client(finish_msg(static_cast<std::uint8_t>(role_.self_id), total, best_lap));
}

void RaceExchange::send_cpu_finish(std::uint8_t id, double total, double best_lap) {
    if (!role_.hosting || !is_cpu_id(id)) {
        return;
    }
    links_.to_every_client(finish_msg(id, total, best_lap));
}

void RaceExchange::handle_finish(const Conn& conn, Reader& reader) {
    const std::uint8_t id = reader.u8_();
    const double total = reader.f64_();
    const double best_lap = reader.f64_();
    // A cut finish would be a finish in no time at all, and so would one in no time (a time that
    // is no number reads as 0), before the start or after a day, which the results could not
    // even subtract from the winner's.
    if (!reader.ok || !(total > 0 && total < kLongestFinishSeconds)) {
        return;
    }
    Event event = event_of(Event::finished, id);
    event.total = total;
    event.best_lap = best_lap;
    if (role_.hosting) {
        // The id in the message is overwritten, so a client cannot finish for someone else. The
        // host passes on the corrected id to the others, leaving out the sender.
        event.player = static_cast<std::uint8_t>(conn.player);
        links_.broadcast_latest(finish_msg(event.player, total, best_lap), &conn);
    }
    events_.push_back(std::move(event));
}

void RaceExchange::retire() {
    if (!sending()) {
        return;
    }
    links_.to_every_client(player_gone_msg(static_cast<std::uint8_t>(role_.self_id)));
}

// The host does not read the id at all and names the connection's player. A client has to read it,
// since its news of other players comes by way of the host, and drops a cut message.
void RaceExchange::handle_player_gone(const Conn& conn, Reader& reader) {
    Event event = event_of(Event::player_left);
    if (role_.hosting) {
        event.player = static_cast<std::uint8_t>(conn.player);
        links_.broadcast_latest(player_gone_msg(event.player), &conn);
    } else {
        event.player = reader.u8_();
        if (!reader.ok) {
            return;
        }
    }
    events_.push_back(std::move(event));
}

}  // namespace trov::net
