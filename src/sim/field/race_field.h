#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/field/car_laps.h"
#include "sim/field/field_opponents.h"
#include "sim/field/lap_source.h"
#include "sim/field/online_cars.h"
#include "sim/field/race_vehicle.h"
#include "sim/field/second_car.h"
#include "sim/view/track_pose.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

struct FieldConfig;
class RaceTrack;

/// Every car of one race, as the race screen drives and reads them: the player's car and the race
/// as a whole here, the opponents, the second player's car and the online race's cars through
/// the parts it hands out. `player().step` advances them all; between two steps the answers stand
/// still. One thread uses it.
///
/// Where any car can be meant, a field index is an opponent's number, `kPlayer` or `kSecond`. A
/// ghost is in no list.
class RaceField {
public:
    static constexpr int kPlayer = -1;
    static constexpr int kSecond = -2;
    static constexpr double kNever = OnlineCars::kNever;
    using RemoteHit = OnlineCars::RemoteHit;

    struct Standing {
        std::int32_t car = 0;  ///< A field index, as in the next two.
        bool finished = false;
        double finish_time = 0;
        std::int32_t laps = 0;  ///< Completed.
        double distance = 0;
    };

    struct CarCrossing {
        std::int32_t car = 0;
        LapCrossing crossing;
    };

    /// A car of a pod race has made one of its stops, or has missed them.
    struct PodNote {
        std::int32_t car = 0;
        bool disqualified = false;
    };

    /// Null on failure, with the reason in `*error` if that is given. `cars` must outlive the
    /// field.
    static std::unique_ptr<RaceField> create(const RaceTrack& track, const data::CarDatabase& cars,
                                             const FieldConfig& config, std::string* error);

    virtual ~RaceField() = default;

    virtual RaceVehicle& player() = 0;
    virtual const RaceVehicle& player() const = 0;
    virtual TrackPose player_grid() const = 0;
    /// From 1.
    virtual std::int32_t player_position() const = 0;
    /// In seconds; -1 until the car has finished.
    virtual double player_finish() const = 0;

    // The race as a whole.

    /// In seconds; negative before the start.
    virtual double race_time() const = 0;
    virtual double tick_hz() const = 0;
    /// Has no effect: a race keeps the laps that it was built with.
    virtual void set_laps(int laps) = 0;
    /// Held by the field, so that reading them every tick allocates nothing; valid until the
    /// next call or the next tick.
    virtual const std::vector<Standing>& standings() const = 0;
    /// `who` is a field index; any other number gives the empty record.
    virtual CarLaps car_laps(int who) const = 0;
    /// The notice that is up for player 1 or 2.
    virtual std::int32_t car_message(int who) const = 0;
    /// Between cars.
    virtual std::int32_t contacts_last_tick() const = 0;
    virtual const std::vector<CarCrossing>& last_crossings() const = 0;
    /// The field indices of the cars that have entered the pits since the last call.
    virtual std::vector<std::int32_t> take_pit_entries() = 0;
    virtual std::vector<PodNote> take_pod_notes() = 0;

    // Its parts.

    virtual const FieldOpponents& opponents() const = 0;
    virtual SecondCar& second() = 0;
    virtual const SecondCar& second() const = 0;
    virtual OnlineCars& online() = 0;
    virtual const OnlineCars& online() const = 0;
};

/// What `RaceField::create` does: there is only the one kind of field.
std::unique_ptr<RaceField> make_exact_field(const RaceTrack& track, const data::CarDatabase& cars,
                                            const FieldConfig& config, std::string* error);

/// The order of the standings in an online race.
bool ranks_ahead(const RaceField::Standing& a, const RaceField::Standing& b);

}  // namespace trov::race
