#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "game/online/car/online_car.h"
#include "net/screens/online/cars/car_choice.h"

namespace trov {

class Ui;
struct HitList;
class MenuInput;
struct PointerInput;

namespace net {
struct Event;
}

/// Other players' liveries, mod cars and mod wheels that this machine lacks: the questions put to
/// the player, the downloads under way and the checks and installs of what arrives. At most one
/// question or download stands for each player and kind of package; it goes when that player's
/// record changes or the player leaves. Main thread only.
class Downloads {
public:
    enum class Kind { livery, wheel, mod_car };

    struct Download {
        std::string title;
        std::string label;   ///< the car's label, or the wheel's
        std::string player;  ///< who offers it
        std::uint8_t player_id = 0;
        Kind kind = Kind::mod_car;
        std::string paint_key;  ///< liveries: the paint key of the car it belongs to
    };

    struct Prompt {
        std::uint8_t player = 0;
        std::string player_name;
        game::OnlineCar car;
        Kind kind = Kind::mod_car;
        game::OnlineCarExtra wheel;  ///< for a wheel question
        std::string hash;
    };

    /// What a finished package asks of the screen.
    struct Outcome {
        std::string status;
        bool error = false;
        bool rescan = false;       ///< the mods were changed
        bool reload_cars = false;  ///< a mod car was installed: the car list is built again
    };

    /// What the checks and installs read. `vfs` may be null.
    struct Place {
        const data::CarDatabase& db;
        const Vfs* vfs = nullptr;
        std::string mods_dir;
    };

    /// Finds the packages missing here and asks, or with `liveries` "show" fetches liveries at
    /// once. `liveries` is "ask", "show" or "off". Hands back a status for a download started.
    std::optional<std::string> frame(net::Session& session, const CarChoice::Sources& sources,
                                     const std::string& liveries);

    bool asking() const { return !prompts_.empty(); }
    bool busy() const { return !downloads_.empty(); }
    /// Answers the first question from the pad, a tap, or the script's `accept`. Hands back the
    /// status the answer gives.
    std::optional<std::string> answer(MenuInput& input, PointerInput& pointer, const HitList& hits,
                                      bool accept, net::Session& session,
                                      const data::CarDatabase& db);
    void draw_prompt(Ui& ui, HitList& hits, const PointerInput& pointer) const;
    void draw_overlay(Ui& ui, const net::Session& session) const;

    /// The end of a transfer: the session's package received or failed events.
    std::optional<Outcome> finished(const net::Event& event, net::Session& session,
                                    const Place& place);

    /// "%.0f KB" or "%.1f MB".
    static std::string size_text(std::uint32_t bytes);

    const std::deque<Prompt>& prompts() const { return prompts_; }
    const std::map<std::string, Download>& downloads() const { return downloads_; }

private:
    using Slot = std::pair<std::uint8_t, Kind>;

    /// Drops what stands for players gone, or for a record that no longer needs it.
    void forget(const net::Session& session, const std::map<Slot, std::string>& needed);
    void need(Slot slot, const std::string& hash, std::map<Slot, std::string>& needed);
    std::string start(net::Session& session, const data::CarDatabase& db, const Prompt& prompt);
    Outcome install(const Download& download, const std::string& hash, const Bytes& bytes,
                    const Place& place);

    std::deque<Prompt> prompts_;
    std::set<std::string> offered_;
    /// The players and kinds that were asked about or fetched while they are here.
    std::set<Slot> handled_;
    std::map<std::string, Download> downloads_;
};

}  // namespace trov
