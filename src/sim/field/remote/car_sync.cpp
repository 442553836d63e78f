/*
 * Turns an exact car into the snapshot that is sent to peers, and puts a received one back onto a
 * car. The main motion values travel as raw bits and so arrive exactly, while rates, rim speeds
 * and suspension are rounded to 16-bit fixed point. Range checking comes before any write to the
 * car. A snapshot's host values are worked out from its motion words by the same function on
 * either side.
 */
#include "sim/field/remote/car_sync.h"

#include <algorithm>
#include <cmath>

#include "sim/car/axes.h"
#include "sim/car/car.h"
#include "sim/car/chassis/kinematics.h"

namespace trov::race {
namespace {

using ee::F;

constexpr float kLargestCoordinate = 1e6f;
constexpr std::uint8_t kHighestClutch = 3;
constexpr F kQuarterTurnBack = ee::bits(0xBFC90FDA);  // -1.5707963
constexpr F kKmhPerMs = ee::bits(0x40666666);         // 3.6

std::uint32_t word(F value) {
    return value.bits;
}

F from_word(std::uint32_t bits) {
    return ee::bits(bits);
}

F from_fixed(std::int16_t value, double scale) {
    return ee::from_host(static_cast<float>(value / scale));
}

// Only the values sent as raw bits are listed. The 16-bit ones cannot hold a NaN or an infinity,
// and gear and clutch have their own checks in `sync_motion`.
std::array<std::uint32_t, 14> words_of(const net::CarMotion& m) {
    return {m.pos[0], m.pos[1],    m.pos[2],        m.vel[0],       m.vel[1],
            m.vel[2], m.heading,   m.pitch,         m.roll,         m.yaw_rate,
            m.omega,  m.steer_cmd, m.axle_speed[0], m.axle_speed[1]};
}

// A probe's z is the negative of the car's y: a car that moves by dy = 2 moves its probes by -2 in
// z. The ground heights shift by dz as well, so that the car keeps its height above them.
void move_ground(sim::exact::Car& car, F dx, F dy, F dz) {
    for (int i = 0; i < 4; ++i) {
        car.g[i].x = car.g[i].x + dx;
        car.g[i].z = car.g[i].z + (-dy);
        car.g[i].h = car.g[i].h + dz;
        car.w[i].ground = car.w[i].ground + dz;
        car.w[i].ground0 = car.w[i].ground0 + dz;
    }
}

}  // namespace

net::CarMotion car_motion(const sim::exact::Car& car) {
    net::CarMotion m;
    m.pos = {word(car.pos.x), word(car.pos.y), word(car.pos.z)};
    m.vel = {word(car.vel.x), word(car.vel.y), word(car.vel.z)};
    m.heading = word(car.heading);
    m.pitch = word(car.pitch);
    m.roll = word(car.roll);
    m.yaw_rate = word(car.yaw_rate);
    m.omega = word(car.omega);
    m.steer_cmd = word(car.steer_cmd);
    m.axle_speed = {word(car.axle_speed[0]), word(car.axle_speed[1])};
    m.pitch_rate = net::to_fixed16(ee::to_host(car.pitch_rate), net::kPitchRateScale);
    m.roll_rate = net::to_fixed16(ee::to_host(car.roll_rate), net::kPitchRateScale);
    for (int i = 0; i < 4; ++i) {
        m.rim_speed[i] = net::to_fixed16(ee::to_host(car.w[i].rim_speed), net::kRimSpeedScale);
        m.susp[i] = net::to_fixed16(ee::to_host(car.w[i].susp), net::kSuspScale);
    }
    m.gear = car.gear;
    m.clutch = car.clutch;
    return m;
}

// One limit of 1e6 serves all the words, speeds and angles included. The test for a finite value
// is needed besides, because a NaN compares as not larger than the limit.
bool motion_in_range(const net::CarMotion& motion) {
    for (const std::uint32_t bits : words_of(motion)) {
        const float value = ee::to_host(bits);
        if (!std::isfinite(value) || std::fabs(value) > kLargestCoordinate) {
            return false;
        }
    }
    return true;
}

void sync_motion(sim::exact::Car& car, const net::CarMotion& m) {
    // Nothing has been written yet, so a refused motion leaves the car wholly as it was.
    if (!motion_in_range(m)) {
        return;
    }
    const F new_x = from_word(m.pos[0]);
    const F new_y = from_word(m.pos[1]);
    const F new_z = from_word(m.pos[2]);
    // The shift has to be taken before `car.pos` is overwritten, or it would come out as zero and
    // the probes would stay behind.
    const F dx = new_x + (-car.pos.x);
    const F dy = new_y + (-car.pos.y);
    const F dz = new_z + (-car.pos.z);
    car.pos = {new_x, new_y, new_z};
    move_ground(car, dx, dy, dz);

    car.vel = {from_word(m.vel[0]), from_word(m.vel[1]), from_word(m.vel[2])};
    car.heading = from_word(m.heading);
    car.pitch = from_word(m.pitch);
    car.roll = from_word(m.roll);
    car.yaw_rate = from_word(m.yaw_rate);
    car.omega = from_word(m.omega);
    car.steer_cmd = from_word(m.steer_cmd);
    car.axle_speed = {from_word(m.axle_speed[0]), from_word(m.axle_speed[1])};

    car.pitch_rate = from_fixed(m.pitch_rate, net::kPitchRateScale);
    car.roll_rate = from_fixed(m.roll_rate, net::kPitchRateScale);
    for (int i = 0; i < 4; ++i) {
        car.w[i].rim_speed = from_fixed(m.rim_speed[i], net::kRimSpeedScale);
        car.w[i].susp = from_fixed(m.susp[i], net::kSuspScale);
    }
    // A refused gear or clutch leaves the car's present one, while the rest of the motion still
    // counts.
    if (m.gear <= car.p.d.top_gear()) {
        car.gear = m.gear;
    }
    if (m.clutch <= kHighestClutch) {
        car.clutch = m.clutch;
    }
    // Both work from the car's fields, so they run after the new motion is in place.
    sim::exact::body_axes(car);
    sim::exact::hub_offsets(car);
}

net::CarSnapshot make_snapshot(const sim::exact::Car& car, const net::CarEntry& entry,
                               std::uint32_t sequence, double time, int laps,
                               const net::PadInput* pads, int pad_count, bool reset) {
    net::CarSnapshot s;
    s.sequence = sequence;
    // Rounded to whole units first; `complete_snapshot` derives `seconds` from this count, so the
    // sender's copy carries the rounded time too.
    s.time = static_cast<std::int32_t>(std::round(time * net::kSnapshotTimeUnits));
    s.motion = car_motion(car);
    s.entry = entry;
    s.laps = static_cast<std::uint8_t>(std::clamp(laps, 0, 255));
    s.rev_limiter = car.rev_limiter != 0;
    s.unchecked = reset;
    // At most three pads are copied, and `pads` must hold that many. With a count of zero or less
    // it is not read.
    s.input_count = static_cast<std::uint8_t>(std::clamp(pad_count, 0, 3));
    for (int i = 0; i < s.input_count; ++i) {
        s.inputs[i] = pads[i];
    }
    complete_snapshot(s);
    return s;
}

void complete_snapshot(net::CarSnapshot& s) {
    const net::CarMotion& m = s.motion;
    const float px = ee::to_host(m.pos[0]);
    const float py = ee::to_host(m.pos[1]);
    const float pz = ee::to_host(m.pos[2]);
    const float vx = ee::to_host(m.vel[0]);
    const float vy = ee::to_host(m.vel[1]);
    const float vz = ee::to_host(m.vel[2]);
    const float heading = ee::to_host(m.heading);
    const float yaw_rate = ee::to_host(m.yaw_rate);

    s.seconds = static_cast<float>(s.time / net::kSnapshotTimeUnits);
    s.state = sim::VehicleState{};
    s.state.position = {px, pz, -py};
    // The host's heading is a quarter turn behind the car's, so a heading of 1.5707963 gives no
    // rotation. Half the angle goes into a quaternion about the vertical axis; pitch and roll are
    // left out.
    const float half = (heading + ee::to_host(kQuarterTurnBack)) * 0.5f;
    s.state.orientation = {std::cos(half), 0, std::sin(half), 0};
    s.state.velocity = {vx, vz, -vy};
    s.state.angular_velocity = {0, yaw_rate, 0};
    s.state.gear = m.gear == 0 ? -1 : m.gear;
    // Vertical speed counts too. A car at 20 m/s shows 72 km/h.
    s.state.speed_kmh = std::sqrt(vx * vx + vy * vy + vz * vz) * ee::to_host(kKmhPerMs);
    s.state.rev_limiter = s.rev_limiter;
    s.x = px;
    s.z = -py;
    s.heading = heading;
    s.yaw_rate = yaw_rate;
    // Taken from the first pad alone: 2048 gives 0.5, and 4096 or more gives 1.
    s.brake = s.input_count != 0
                  ? std::min(static_cast<float>(s.inputs[0].channel(8)) / 4096.0f, 1.0f)
                  : 0.0f;
}

}  // namespace trov::race
