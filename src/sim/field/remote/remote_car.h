#pragma once

#include <array>
#include <deque>
#include <memory>

#include "core/maths/quat.h"
#include "net/wire/car_snapshot.h"
#include "sim/field/remote_pose.h"
#include "sim/view/vehicle_setup.h"

namespace trov::sim::exact {
class ExactRace;
struct Car;
}  // namespace trov::sim::exact

namespace trov::race {

/// One opponent that another machine drives in an online race: turns the snapshots that arrive
/// into a smooth pose for every frame. It predicts the car with a race of that car alone (its
/// shadow), stepped with the opponent's last pad, or, without one or once that fails, extrapolates
/// the last snapshot. The race screen owns it and calls it on the main thread.
class RemoteCar {
public:
    using Pose = RemotePose;

    /// The time that means "the snapshot's own".
    static constexpr double kSnapshotTime = -1e300;

    RemoteCar();
    ~RemoteCar();
    RemoteCar(RemoteCar&&) noexcept;
    RemoteCar& operator=(RemoteCar&&) noexcept;

    /// Takes the shadow race, which should hold the one car; any other race is dropped.
    void attach(std::unique_ptr<sim::exact::ExactRace> race, const net::CarEntry& entry,
                bool predicting);
    void reset();

    void receive(const net::CarSnapshot& snapshot, double now);
    Pose predict(double now);

    bool has_shadow() const { return shadow != nullptr; }

    net::CarSnapshot applied;
    net::CarSnapshot received;
    std::deque<net::CarSnapshot> queue;
    bool has_applied = false;
    Vec3 offset;
    Quat rotation_offset;
    double corrected_at = 0;
    std::unique_ptr<sim::exact::ExactRace> shadow;
    std::unique_ptr<sim::exact::Car> pose_car;
    bool predicting = true;
    net::CarEntry entry{0, 0, true, true, 0, 0};
    std::unique_ptr<sim::VehicleSetup> setup;
    double rate = 60;
    double shadow_time = 0;
    net::PadInput pad;

    struct Trace {
        double time = 0;
        float x = 0;
        float y = 0;
        float z = 0;
    };
    std::array<Trace, 64> history{};
    std::uint64_t history_count = 0;
    float last_error = 0;
    double error_interval = 0;

private:
    void apply(const net::CarSnapshot& snapshot, double now);
    void sync(const net::CarSnapshot& snapshot);
    Pose predict_from_applied(double now);
    Pose shadow_pose(double now);
    void step_shadow();
    Pose raw(double now) const;
    void relocate(sim::exact::Car& car) const;
    void note_position(const sim::exact::Car& car);
    void measure_error(const net::CarSnapshot& snapshot);
    void blend_correction(Pose& pose, double now) const;
};

}  // namespace trov::race
