#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/field/lap_source.h"
#include "sim/field/race_vehicle.h"
#include "sim/field/remote_pose.h"
#include "sim/view/track_pose.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

struct FieldConfig;
class RaceTrack;

/// One car's laps. Times are in seconds, -1 for none.
struct CarLaps {
    std::int32_t laps = 0;  ///< Completed.
    bool started = false;
    bool wrong_way = false;
    double current_lap = 0;
    double last_lap = -1;  ///< Not kept by car; see `RaceField::last_crossings`.
    double best_lap = -1;
    double distance = 0;
    double record_best = -1;  ///< The best lap that may enter the records.
    double record_time = 0;   ///< The sum of the listed laps.
    bool finished = false;
};

/// Every car of one race, as the race screen drives and reads them. `player().step` advances them
/// all; between two steps the answers stand still. One thread uses it.
///
/// Opponents count from 0, and the cars of remote players are the last of them. Where any car can
/// be meant, a field index is an opponent's number, `kPlayer` or `kSecond`. A ghost is in no list.
/// Asking for an opponent beyond the last throws std::out_of_range.
class RaceField {
public:
    static constexpr int kPlayer = -1;
    static constexpr int kSecond = -2;
    /// The time of a contact that has not happened.
    static constexpr double kNever = -1e18;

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

    /// A local car has hit a remote one, whose owner has to apply the impulse.
    struct RemoteHit {
        std::int32_t remote = 0;
        std::int32_t local = 0;  ///< An opponent or `kPlayer`.
        float at_x = 0, at_z = 0;
        float impulse_x = 0, impulse_z = 0;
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
    /// Kept by the field, so that reading them every tick allocates nothing; valid until the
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

    // The opponents.

    virtual std::int32_t opponents() const = 0;
    virtual const std::vector<std::string>& labels() const = 0;
    virtual const std::string& opponent_label(int i) const = 0;
    virtual const std::string& opponent_model(int i) const = 0;
    virtual const sim::VehicleState& opponent_state(int i) const = 0;
    virtual const sim::VehicleState& opponent_prev_state(int i) const = 0;
    virtual const sim::VehicleSetup& opponent_setup(int i) const = 0;
    virtual const sim::VehicleTelemetry& opponent_telemetry(int i) const = 0;
    /// Null when the field does not know the car's facts.
    virtual const CarFacts* opponent_facts(int i) const = 0;
    virtual std::optional<sim::EngineCondition> opponent_condition(int i) const = 0;
    /// Completed.
    virtual std::int32_t opponent_laps(int i) const = 0;
    /// Begun.
    virtual std::int32_t opponent_lap_count(int i) const = 0;
    virtual float opponent_brake(int i) const = 0;
    virtual float opponent_car_impulse(int i) const = 0;
    virtual bool opponent_in_pits(int i) const = 0;

    // The second player of a split screen. Its state and setup exist only if `has_second`; the
    // other answers are then 0, -1 for a time, or empty.

    virtual bool has_second() const = 0;
    virtual void set_second_inputs(const sim::ControlInputs& inputs) = 0;
    virtual void set_second_reverse(bool reverse) = 0;
    /// For the next step only, until which the pad must live.
    virtual void set_second_pad(const PadState* pad) = 0;
    virtual const sim::VehicleState& second_state() const = 0;
    virtual const sim::VehicleState& second_prev_state() const = 0;
    virtual const sim::VehicleSetup& second_setup() const = 0;
    virtual const sim::VehicleTelemetry* second_telemetry() const = 0;
    /// Null without player two, or when the field does not know its facts.
    virtual const CarFacts* second_facts() const = 0;
    virtual TrackPose second_grid() const = 0;
    virtual float second_boost() const = 0;
    virtual float second_brake() const = 0;
    virtual float second_wall_impulse() const = 0;
    virtual float second_car_impulse() const = 0;
    virtual float second_impact() const = 0;
    virtual CarLaps second_laps() const = 0;
    virtual std::int32_t second_position() const = 0;
    virtual double second_finish() const = 0;

    // Online races. These take any number, and pass over an opponent that is not of their kind.

    virtual bool opponent_remote(int i) const = 0;
    virtual void set_remote_pose(int i, const RemotePose& pose) = 0;
    /// The first time that a car's owner reports stands.
    virtual void set_remote_finish(int i, double time) = 0;
    /// When the car finished as seen from here; -1 until then.
    virtual double remote_observed_finish(int i) const = 0;
    virtual void set_remote_retired(int i) = 0;
    virtual bool opponent_retired(int i) const = 0;
    virtual void set_remote_ghost(int i, bool on) = 0;
    /// Whether other cars pass through it.
    virtual bool opponent_ghost(int i) const = 0;
    virtual std::vector<RemoteHit> take_remote_hits() = 0;
    /// The race time at which a remote car last touched the player,
    virtual double last_contact_with(int i) const = 0;
    /// one local car (an opponent, or below 0 the player),
    virtual double last_contact_between(int local, int remote) const = 0;
    /// or any local car.
    virtual double last_local_contact(int i) const = 0;
    /// A hit that a remote player has reported. One that is not finite is dropped.
    virtual void apply_opponent_impulse(int i, float at_x, float at_z, float impulse_x,
                                        float impulse_z) = 0;
    virtual void apply_player_impulse(float at_x, float at_z, float impulse_x, float impulse_z) = 0;
};

/// What `RaceField::create` does: there is only the one kind of field.
std::unique_ptr<RaceField> make_exact_field(const RaceTrack& track, const data::CarDatabase& cars,
                                            const FieldConfig& config, std::string* error);

/// The order of the standings in an online race.
bool ranks_ahead(const RaceField::Standing& a, const RaceField::Standing& b);

}  // namespace trov::race
