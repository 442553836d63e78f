/*
 * Shows another player's car between the snapshots that arrive for it. With a shadow race, each
 * snapshot is put onto the shadow's car, which is then stepped ahead on the last known pad; if
 * stepping is off or has failed, the car is carried on along its velocity instead. Without a
 * shadow the snapshot's own host state is carried on. Snapshots ahead of the local clock wait in a
 * queue until `predict` reaches them. Each correction is kept as an offset that fades, so the car
 * does not jerk when a snapshot disagrees with what was shown.
 */
#include "sim/field/remote/remote_car.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "sim/car/axes.h"
#include "sim/car/car.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/units.h"
#include "sim/field/remote/car_sync.h"
#include "sim/field/views/car_views.h"
#include "sim/program/pad_frame.h"
#include "sim/race/exact_race.h"

namespace trov::race {
namespace {

constexpr std::size_t kMaxQueue = 16;
constexpr double kCatchUpWindow = 0.25;
constexpr double kCorrectionTime = 0.1;
constexpr double kCorrectionFloor = 0.001;
constexpr float kSnapDistance = 8.0f;
constexpr std::size_t kHistorySize = 64;

Quat conjugate(Quat q) {
    return {q.w, -q.x, -q.y, -q.z};
}

// The same axes as in `complete_snapshot`, so that `measure_error` can subtract one position from
// the other.
Vec3 host_position(const sim::exact::Car& car) {
    return {ee::to_host(car.pos.x), ee::to_host(car.pos.z), -ee::to_host(car.pos.y)};
}

// Bytes 2 and 3 are cleared in a copy, so what a peer sent there does not get into the frame.
sim::exact::PadFrame pad_frame(const net::PadInput& input) {
    net::PadInput bytes = input;
    bytes.bytes[2] = 0;
    bytes.bytes[3] = 0;
    sim::exact::PadFrame frame;
    std::memcpy(&frame, bytes.bytes.data(), sizeof frame);
    return frame;
}

}  // namespace

RemoteCar::RemoteCar() = default;
RemoteCar::~RemoteCar() = default;
RemoteCar::RemoteCar(RemoteCar&&) noexcept = default;
RemoteCar& RemoteCar::operator=(RemoteCar&&) noexcept = default;

void RemoteCar::attach(std::unique_ptr<sim::exact::ExactRace> race, const net::CarEntry& new_entry,
                       bool predict) {
    shadow = std::move(race);
    predicting = predict;
    // The copy was made from the previous shadow's car. A `Pose` handed out earlier points into
    // one of the two, so its `car` must not be used after this.
    pose_car.reset();
    if (!shadow) {
        return;
    }
    if (shadow->cars.empty()) {
        shadow.reset();
        return;
    }
    const sim::exact::Car& car = shadow->cars.front();
    setup = std::make_unique<sim::VehicleSetup>(exact_setup(car));
    rate = sim::exact::tick_rate(car.behaviour);
    entry = new_entry;
    history_count = 0;
    // A snapshot may have come before the race was ready; the new car starts from it.
    if (has_applied) {
        sync(applied);
    }
}

void RemoteCar::reset() {
    // The race is moved out first, because the assignment below destroys whatever the object still
    // holds. `attach` then derives the setup and the rate again, and the next snapshot counts as
    // the first.
    std::unique_ptr<sim::exact::ExactRace> race = std::move(shadow);
    const bool predict = predicting;
    const net::CarEntry kept = entry;
    *this = RemoteCar();
    attach(std::move(race), kept, predict);
}

void RemoteCar::note_position(const sim::exact::Car& car) {
    const Vec3 at = host_position(car);
    history[history_count % kHistorySize] = {shadow_time, at.x, at.y, at.z};
    ++history_count;
}

// The search starts from the car's present segment and is repeated with -1 if that finds nothing.
// If both fail, the old segment stands.
void RemoteCar::relocate(sim::exact::Car& car) const {
    const auto& collision = *shadow->course->collision;
    int seg = collision.road_segment(car.pos.x, -car.pos.y, car.road_seg);
    if (seg < 0) {
        seg = collision.road_segment(car.pos.x, -car.pos.y, -1);
    }
    if (seg >= 0) {
        car.road_seg = seg;
    }
}

// Puts the shadow at the moment of the snapshot. The segment is looked up after the motion,
// because it depends on the new position.
void RemoteCar::sync(const net::CarSnapshot& s) {
    sim::exact::Car& car = shadow->cars.front();
    sync_motion(car, s.motion);
    relocate(car);
    car.pedal_style = s.entry.pedal_style;
    if (s.entry.driver_kind != car.driver_kind) {
        // A change from 0 to 1 goes through the race's own `drive_on`; other changes only set the
        // number.
        if (s.entry.driver_kind == 1 && car.driver_kind == 0) {
            shadow->drive_on(0);
        } else {
            car.driver_kind = s.entry.driver_kind;
        }
    }
    // Ticks left before the start: at 60 ticks a second, a snapshot at -0.5 s leaves 30. After the
    // start it is 0.
    shadow->set_start_count(std::max(0, static_cast<int>(std::round(-s.seconds * rate))));
    // This pad is held for every predicted step until the next snapshot is applied.
    pad = s.input_count != 0 ? s.inputs[0] : net::PadInput{};
    shadow_time = s.seconds;
    note_position(car);
}

void RemoteCar::step_shadow() {
    try {
        const sim::exact::PadFrame frame = pad_frame(pad);
        shadow->step(std::span(&frame, 1));
        shadow_time += 1 / rate;
        note_position(shadow->cars.front());
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "Online: the prediction stopped (%s); dead reckoning",
                    failure.what());
        // This also ends the loops that call this method. `shadow_time` did not advance, so
        // `predict_from_applied` would otherwise try the same step again and again.
        predicting = false;
    }
}

// Takes a snapshot at the time `now`, or at its own time if `now` is `kSnapshotTime`. A motion out
// of range is dropped before it can count as received.
void RemoteCar::receive(const net::CarSnapshot& s, double now) {
    const double t = now == kSnapshotTime ? s.seconds : now;
    if (!motion_in_range(s.motion)) {
        return;
    }
    if (has_applied) {
        // Compared with the latest received, not the latest applied, so that one still waiting in
        // the queue also rules out older ones.
        if (s.sequence <= received.sequence) {
            return;
        }
        received = s;
        // More than half a tick early, so it waits. Beyond 16 waiting snapshots the oldest is
        // given up.
        if (shadow && t + 0.5 / rate < s.seconds) {
            queue.push_back(s);
            if (queue.size() > kMaxQueue) {
                queue.pop_front();
            }
            return;
        }
    } else {
        received = s;
    }
    // Whatever still waits is older than this snapshot and would take the car back.
    queue.clear();
    apply(s, t);
}

// Looks for the position that the shadow had within half a tick of the snapshot's time. It must
// run before `sync`, which notes the corrected position for that same time, and before `applied`
// is replaced, from which the interval is counted. If no slot matches, the last result stands.
void RemoteCar::measure_error(const net::CarSnapshot& s) {
    const std::size_t slots = std::min<std::uint64_t>(history_count, kHistorySize);
    for (std::size_t i = 0; i < slots; ++i) {
        if (std::fabs(history[i].time - s.seconds) < 0.5 / rate) {
            const Vec3 d{history[i].x - s.state.position.x, history[i].y - s.state.position.y,
                         history[i].z - s.state.position.z};
            last_error = length(d);
            error_interval = s.seconds - applied.seconds;
            return;
        }
    }
}

void RemoteCar::apply(const net::CarSnapshot& s, double now) {
    if (!has_applied) {
        applied = s;
        has_applied = true;
        offset = {};
        rotation_offset = {};
        corrected_at = now;
        if (shadow) {
            sync(s);
        }
        return;
    }
    // What would have been shown without this snapshot, including what remains of the previous
    // correction. It has to be taken before the shadow is moved.
    const Pose before = predict_from_applied(now);
    Pose after;
    if (shadow) {
        if (predicting && history_count > 0) {
            measure_error(s);
        }
        applied = s;
        sync(s);
        if (predicting) {
            // The snapshot is already old when it arrives. At 60 ticks a second, 0.1 s behind
            // makes 6 steps, and the window allows 15 at most.
            const double behind = std::clamp(now - s.seconds, 0.0, kCatchUpWindow);
            const int steps = static_cast<int>(std::round(rate * behind));
            for (int i = 0; i < steps && predicting; ++i) {
                step_shadow();
            }
        }
        after = shadow_pose(now);
    } else {
        applied = s;
        after = raw(now);
    }
    // If the old prediction gives x = 10.0 and the new one 9.4, the offset is 0.6 and the car is
    // still drawn at 10.0. After 0.1 s about 0.22 of it is left.
    offset = before.state.position - after.state.position;
    rotation_offset =
        normalize(quat_mul(before.state.orientation, conjugate(after.state.orientation)));
    // Beyond 8 m a glide would look worse than a jump, so the car goes to its new place at once.
    if (length(offset) > kSnapDistance) {
        offset = {};
        rotation_offset = {};
    }
    corrected_at = now;
}

RemoteCar::Pose RemoteCar::predict(double now) {
    const double half_step = 0.5 / rate;
    // If several have come due, all but the latest of them are skipped.
    if (!queue.empty() && queue.front().seconds <= now - half_step) {
        while (queue.size() > 1 && queue[1].seconds <= now - half_step) {
            queue.pop_front();
        }
        const net::CarSnapshot due = queue.front();
        queue.pop_front();
        // Applied as of one tick ago, so that the correction starts from the previous tick's pose
        // and has begun to fade by `now`.
        apply(due, now - 1 / rate);
    }
    return predict_from_applied(now);
}

void RemoteCar::blend_correction(Pose& pose, double now) const {
    const auto weight =
        static_cast<float>(std::exp(std::max(now - corrected_at, 0.0) / -kCorrectionTime));
    // Reached after about 0.69 s, when the exponential has fallen to a thousandth.
    if (weight < kCorrectionFloor) {
        return;
    }
    const Vec3 shift = offset * weight;
    pose.state.position = pose.state.position + shift;
    // The contact points move with the body, or the wheels would come away from it during a
    // correction.
    for (sim::WheelState& wheel : pose.state.wheels) {
        wheel.contact = wheel.contact + shift;
    }
    pose.state.orientation =
        normalize(quat_mul(slerp(Quat{}, rotation_offset, weight), pose.state.orientation));
}

RemoteCar::Pose RemoteCar::predict_from_applied(double now) {
    Pose pose;
    if (shadow && has_applied) {
        // Steps until the shadow is within half a tick of `now`, but no more than about 0.25 s
        // past the snapshot. If nothing arrives for longer, the car stands where the prediction
        // ended.
        while (predicting && shadow_time + 0.5 / rate < now &&
               shadow_time - applied.seconds < kCatchUpWindow) {
            step_shadow();
        }
        pose = shadow_pose(now);
    } else {
        pose = raw(now);
    }
    if (has_applied) {
        blend_correction(pose, now);
    }
    return pose;
}

RemoteCar::Pose RemoteCar::shadow_pose(double now) {
    const sim::exact::Car* source = &shadow->cars.front();
    // Dead reckoning works on a copy, always from the snapshot's motion. Moving the shadow's own
    // car would add the elapsed time again on every call.
    if (!predicting) {
        if (!pose_car) {
            pose_car = std::make_unique<sim::exact::Car>();
        }
        *pose_car = shadow->cars.front();
        sim::exact::Car& car = *pose_car;
        const ee::F a = ee::from_host(
            static_cast<float>(std::clamp(now - applied.seconds, 0.0, kCatchUpWindow)));
        car.pos.x = car.pos.x + car.vel.x * a;
        car.pos.y = car.pos.y + car.vel.y * a;
        car.pos.z = car.pos.z + car.vel.z * a;
        car.heading = car.heading + car.yaw_rate * a;
        // Heading and position have changed, so the axes, hubs and road segment of the copy are
        // brought into line before the state is read from it.
        sim::exact::body_axes(car);
        sim::exact::hub_offsets(car);
        relocate(car);
        source = pose_car.get();
    }
    Pose pose;
    exact_state(*source, *setup, pose.state, &shadow->constants.later.tables);
    pose.x = ee::to_host(source->pos.x);
    pose.z = -ee::to_host(source->pos.y);
    pose.heading = ee::to_host(source->heading);
    pose.yaw_rate = ee::to_host(source->yaw_rate);
    pose.brake = ee::to_host(source->brake_pedal);
    pose.car = source;
    return pose;
}

RemoteCar::Pose RemoteCar::raw(double now) const {
    Pose pose;
    pose.state = applied.state;
    pose.x = applied.x;
    pose.z = applied.z;
    pose.heading = applied.heading;
    pose.yaw_rate = applied.yaw_rate;
    pose.brake = applied.brake;
    // The age is held between 0 and 0.25 s, so the car is never carried backwards and stops soon
    // after the snapshots do.
    const auto dt = static_cast<float>(std::clamp(now - applied.seconds, 0.0, kCatchUpWindow));
    if (dt == 0) {
        return pose;
    }
    sim::VehicleState& state = pose.state;
    state.position = state.position + state.velocity * dt;
    const Vec3 r = state.angular_velocity * dt;
    const float angle = length(r);
    // Below this the division by `angle` would be by almost nothing, and the turn is too small to
    // see.
    if (angle >= 1e-9f) {
        const float s = std::sin(angle / 2) / angle;
        state.orientation = normalize(
            quat_mul({std::cos(angle / 2), r.x * s, r.y * s, r.z * s}, state.orientation));
    }
    for (sim::WheelState& wheel : state.wheels) {
        wheel.contact = wheel.contact + state.velocity * dt;
        wheel.spin += wheel.rate * dt;
    }
    // These repeat the position and heading in `state`, so they must advance by the same `dt` to
    // stay in step with it.
    pose.x += state.velocity.x * dt;
    pose.z += state.velocity.z * dt;
    pose.heading += pose.yaw_rate * dt;
    return pose;
}

}  // namespace trov::race
