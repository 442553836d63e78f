/*
 * Copies a car's inner quantities into one flat record for display and analysis: driveline, body,
 * controls, then each wheel. The record is cleared before the readers run, so a value that they
 * skip reads as its default and not as something from an earlier call. The wall impulse and the
 * wear switch are not read from the car and come from the caller.
 */
#include "sim/car/car.h"
#include "sim/car/drive/turbo.h"
#include "sim/field/views/car_views.h"
#include "sim/field/views/tyre_limits.h"

namespace trov::race {
namespace {

using namespace sim::exact;
using ee::to_host;
using sim::VehicleTelemetry;

void read_driveline(const Car& car, VehicleTelemetry& out) {
    out.clutch_torque = to_host(car.clutch_torque);
    // One state is reported in three ways: `clutch_closed` is 1 in every state but open,
    // `clutch_one` needs the closed state itself, and `clutch` is the raw value. A state that is
    // neither open nor closed sets the first without the second.
    out.clutch_closed = car.clutch == kClutchOpen ? 0 : 1;
    out.clutch_one = car.clutch == kClutchClosed;
    out.clutch = car.clutch;
    out.throttle = to_host(car.throttle);
    // A car whose maximum boost is 0 never calls boost() and keeps the cleared value. For the
    // others 1 is taken off, so a result of 1 reads as 0 and 1.6 as 0.6.
    if (to_host(car.p.e.boost_max) > 0) {
        out.boost = to_host(boost(car.p.e, car.turbo_lag[0], car.turbo_lag[1])) - 1;
    }
    out.turbo_load = to_host(car.turbo_load);
    // The same two values that boost() takes above, passed on as they are, without to_host.
    out.turbo_lag = {car.turbo_lag[0], car.turbo_lag[1]};
    out.diff_lock = {car.diff_lock[0] != 0, car.diff_lock[1] != 0};
}

void read_body(const Car& car, VehicleTelemetry& out) {
    out.pitch = to_host(car.pitch);
    out.roll = to_host(car.roll);
    out.pitch_rate = to_host(car.pitch_rate);
    out.roll_rate = to_host(car.roll_rate);
    out.lat_g = to_host(car.lat_g);
    out.yaw_accel = to_host(car.yaw_accel);
    out.drag = to_host(car.drag);
    out.downforce = to_host(car.downforce[0]) + to_host(car.downforce[1]);
    out.understeer = to_host(car.understeer);
    out.oversteer = to_host(car.oversteer);
    out.slip_filter = to_host(car.slip_filter);
    // Both flags are single bits of the one word `x535`, so each is masked out and compared with
    // 0.
    out.flag_bit2 = (car.x535 & kCarTyresWorn) != 0;
    out.flag_bit4 = (car.x535 & kCarInPitLane) != 0;
    out.dirt = to_host(car.dirt);
}

void read_controls(const Car& car, VehicleTelemetry& out) {
    // The mean of wheels 0 and 1 with the sign turned, to agree with the steering in exact_state:
    // 0.10 and 0.14 give -0.12.
    out.front_steer = (to_host(car.w[0].steer) + to_host(car.w[1].steer)) * -0.5f;
    out.steer_rate = -to_host(car.steer_rate);
    out.steer_pct = car.steer_pct;
    // The pedals are fields apart from `car.throttle`, which read_driveline copies, so the record
    // shows both the pedal and the throttle.
    out.throttle_pedal = to_host(car.throttle_pedal);
    out.brake_pedal = to_host(car.brake_pedal);
    out.brake_limit = brake_limit(car);
    out.drive_limit = drive_limit(car);
    // True only for the acting status; the remaining ones all read as false here and can be told
    // apart only by `tcs_status`.
    out.tcs_active = car.tcs_status == kAidActing;
    out.tcs_status = car.tcs_status;
    out.ascc_status = car.ascc_status;
    out.rumble = car.rumble;
    out.steer_force = car.steer_force;
    out.pad_driven = !ai_drives(car);
}

// Fills slot `i` of each per-wheel array. Most values come from `car.w`, but slip angle and brake
// torque come from `car.t`, which has the same wheel order.
void read_wheel(const Car& car, int i, VehicleTelemetry& out) {
    const Wheel& w = car.w[i];
    out.slip_angle[i] = to_host(car.t[i].slip_angle);
    // Drive and brake forces are held apart in the car, and their signed sum is the net force:
    // 3000 and -1000 give 2000.
    out.long_force[i] = to_host(w.fx_drive) + to_host(w.fx_brake);
    out.force_a[i] = to_host(w.force_a);
    out.peak_force[i] = to_host(w.peak_force);
    out.slip_gain[i] = to_host(w.slip_gain);
    out.brake[i] = to_host(w.brake);
    out.brake_torque[i] = to_host(car.t[i].brake_torque);
    out.wear[i] = to_host(w.wear);
    out.wear_grip[i] = to_host(w.wear_grip);
    out.wear_level[i] = w.wear_level;
    out.slip_intensity[i] = to_host(w.slip_intensity);
    out.smoke_emit[i] = to_host(w.smoke_emit);
    out.skid_pitch[i] = to_host(w.skid_pitch);
    out.brake_heat[i] = to_host(w.brake_heat);
}

}  // namespace

void exact_telemetry(const Car& car, bool wear_on, float wall_impulse, VehicleTelemetry& out) {
    out = {};
    read_driveline(car, out);
    read_body(car, out);
    read_controls(car, out);
    for (int wheel = 0; wheel < kWheels; ++wheel) {
        read_wheel(car, wheel, out);
    }
    out.wall_impulse = wall_impulse;
    out.wear_on = wear_on;
}

}  // namespace trov::race
