#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "game/online/car/online_car.h"
#include "game/online/car_facts.h"
#include "net/screens/online/cars/car_here_answer.h"
#include "screens/pickers/picker_car.h"
#include "sim/spec/car_settings.h"

namespace trov {

class Vfs;

namespace data {
class CarDatabase;
}
namespace game {
class ZvMode;
struct ZvData;
}  // namespace game
namespace net {
class Session;
}
namespace sim::exact {
struct ProgramData;
}

/// The cars the player may race online and the one chosen: the list (career garage, the disc's
/// catalogue, arcade cars), the choice of car, paint, tyres and lobby tune, the player's car as
/// the others are told of it, and the packages this machine shares so that they see it
/// unchanged. It owns the list and its caches; the car database, the file system and the career
/// are handed in, as they are the screen's and may be replaced. Main thread only.
class CarChoice {
public:
    /// A package this machine built to share; an empty hash records that it could not be.
    struct OwnPackage {
        std::string hash;
        std::uint32_t size = 0;
        Bytes bytes;  ///< remembered to offer again in the next session
    };

    /// What the list and the cars are built from. `career` and `vfs` may be null.
    struct Sources {
        const data::CarDatabase& db;
        const Vfs* vfs = nullptr;
        const game::ZvMode* career = nullptr;
    };

    /// What announcing the car needs. `program` may be null: no digest is sent then.
    struct Announce {
        Sources sources;
        const sim::exact::ProgramData* program = nullptr;
        net::Session& session;
        /// Tells the player, as an error, what the others will see instead of a package.
        std::function<void(const std::string&)> warn;
    };

    std::vector<PickerCar> cars;
    int car = 0;                           ///< into `cars`
    int paint = 0;                         ///< of the chosen car; garage cars keep their own
    int tires = -1;                        ///< tyre type chosen in the lobby; -1 the car's own
    std::optional<sim::CarSettings> tune;  ///< settings changed in the lobby

    /// The garage's cars in garage order, then the catalogue's by name, then whatever
    /// `add_arcade` appends; every cache starts again.
    void build(const Sources& sources,
               const std::function<void(std::vector<PickerCar>&)>& add_arcade = {});
    /// The chosen entry, `car` held to the list; null when the list is empty.
    const PickerCar* chosen() const;
    /// The entry standing for an arcade label, else the one with the label (with or without a
    /// leading "_") or model name; `fallback` when none does.
    static int find(const std::vector<PickerCar>& cars, const std::string& label, int fallback);

    /// The catalogue entry that a CPU car of this label races as: the label itself, else the
    /// car its variant or alias stands on, also after a leading "_"; -1 for none.
    static int grid_car(const std::vector<PickerCar>& cars, const data::CarDatabase& db,
                        const std::string& label);

    /// A list entry as an online car with that paint; a default car outside the list.
    game::OnlineCar car_at(const Sources& sources, int index, int paint) const;
    /// The chosen car with its paint, tyres and tune, rebuilt only when one of them changed.
    const game::OnlineCar& lobby_car(const Sources& sources);

    /// Whether another player's car (its encoded record) can race here, asked once per record.
    /// A record that does not decode is a setup this disc cannot give.
    const Here& car_here(const Sources& sources, const sim::exact::ProgramData* program,
                         ByteSpan record);

    /// The facts of a list entry with paint 0, worked out once.
    const game::CarFacts& facts_at(const Sources& sources, int index);
    /// The facts of the chosen car as built, cached while the car, tyres and settings stay.
    const game::CarFacts& lobby_facts(const Sources& sources, const game::OnlineCar& car);
    /// The entry's tyre choices whose bit is set in `mask`, in their order.
    std::vector<int> allowed_tires(const Sources& sources, int index, std::uint16_t mask);

    /// The course's length in metres from the career's course records; 0 when unknown.
    static unsigned course_length(const game::ZvData* zv, const std::string& course);

    /// Sends the player's car record and extra record, offering the mod car, livery and mod wheel
    /// packages it needs; each package is built once while the screen lives.
    void announce(const Announce& announce);
    /// A new session has no offers yet: the next announcement offers the packages again.
    void forget_offers() { offered_.clear(); }

    const std::map<std::string, OwnPackage>& own_packages() const { return own_packages_; }

private:
    std::string lobby_key() const;
    void share_mod_car(const Announce& announce, game::OnlineCar& car);
    void share_livery(const Announce& announce, game::OnlineCar& car);
    game::OnlineCarExtra share_wheel(const Announce& announce, const game::OnlineCar& car);
    /// The entry for `key`, built by `build` the first time; offered once per session when it
    /// holds a package.
    const OwnPackage& own_package(const Announce& announce, const std::string& key,
                                  const std::function<std::optional<Bytes>(std::string*)>& build,
                                  const std::function<void(const std::string&)>& failed);

    std::map<std::string, OwnPackage> own_packages_;
    std::set<std::string> offered_;
    std::map<Bytes, Here> here_;
    std::vector<std::optional<game::CarFacts>> facts_;
    std::vector<std::optional<std::vector<int>>> tire_choices_;
    std::optional<std::pair<Bytes, game::CarFacts>> lobby_facts_;
    game::OnlineCar car_cache_;
    std::string car_cache_key_;
};

}  // namespace trov
