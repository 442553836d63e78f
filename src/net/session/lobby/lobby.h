#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "net/session/events.h"
#include "net/session/links/links.h"
#include "net/session/links/lobby_types.h"
#include "net/session/links/role.h"
#include "net/version/compat_texts.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

namespace trov::net {

/// The lobby of a session: the roster in order of joining (the host's own entry first on the host;
/// on a client, what the host's last roster said), the race settings the host chose, the phase
/// (lobby, loading, racing), each player's car and readiness, and the ids of kicked players whose
/// links are still closing. The host sends the roster again when it changed, and every two seconds.
///
/// Owned by the session, which hands it the links for what it sends and the queue for what it
/// reports. Threads: the owner's only.
class Lobby {
public:
    static constexpr int kInLobby = 0;
    static constexpr int kLoading = 1;
    static constexpr int kRacing = 2;

    Lobby(Links& links, const Role& role, Events& events);

    const std::vector<Player>& roster() const { return roster_; }
    const Player* player(std::uint8_t id) const;
    Player* player_mut(std::uint8_t id);
    const Settings& settings() const { return settings_; }
    int phase() const { return phase_; }
    /// Host only: at least two players, and every client is ready.
    bool all_ready() const;

    /// The host's own entry is the whole roster.
    void start_host(const std::string& name, const std::string& car, std::uint8_t paint);
    void clear();
    /// Moves to a phase in which nobody has loaded yet.
    void enter_phase(int phase);
    /// A client follows the host's load: its course, laps and phase.
    void follow_load(const std::string& course, int laps);
    void follow_go() { phase_ = kRacing; }
    /// The clients hear the roster at the next refresh.
    void changed() { dirty_ = true; }

    // The local player.
    void set_car(const std::string& label, std::uint8_t paint);
    void set_ready(bool ready);
    void set_loaded();
    void set_settings(const Settings& settings);
    void unready_all();

    // The host's roster.
    /// The newcomer with the lowest free id; the host tells it with the welcome.
    std::uint8_t admit(Player entry);
    bool full() const;
    void kick(std::uint8_t id, const std::string& reason, double now);
    void release_reserved(int id) { reserved_ids_.erase(id); }
    void remove(std::uint8_t id);
    /// Sends the roster with the host's relay wait when it changed or is due, and reports it.
    void refresh(double now, const RelayWait& wait);
    Writer settings_msg() const;

    // Messages.
    void handle_car_and_ready(const Conn& conn, Reader& reader);
    void handle_loaded(const Conn& conn);
    /// A client takes the host's roster; hands back the host's relay wait it carried.
    std::optional<RelayWait> handle_roster(Reader& reader);
    void handle_settings(Reader& reader);

private:
    Writer roster_msg(const RelayWait& wait) const;
    void send_car_and_ready(const std::string& car, std::uint8_t paint, bool ready);

    Links& links_;
    const Role& role_;
    Events& events_;
    std::vector<Player> roster_;
    Settings settings_;
    int phase_ = kInLobby;
    bool dirty_ = false;
    double last_roster_send_ = 0;
    /// Ids of kicked players whose links have not been dropped yet.
    std::set<int> reserved_ids_;
};

}  // namespace trov::net
