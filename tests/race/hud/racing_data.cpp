#include "tests/race/hud/racing_data.h"

#include "tests/race/pictures/canvas.h"

namespace trov::race::test {

HudData racing_data() {
    HudData data;
    data.speed_kmh = 187;
    data.rpm = 6400;
    data.rev_limit = 7600;
    data.shift_rpm = 7100;
    data.top_speed_kmh = 260;
    data.gear = 4;
    data.turbo = true;
    data.boost = 0.4f;
    data.accel = 0.8f;
    data.brake = 0.1f;
    data.prev_accel = 0.6f;
    data.prev_brake = 0.3f;
    data.steering = -0.3f;
    data.lap = 2;
    data.total_laps = 3;
    data.laps_done = 1;
    data.lap_time = 41.237;
    data.last_lap = 83.456;
    data.best_lap = 83.456;
    data.total_time = 124.693;
    data.lap_times = {83.456};
    data.record_time = 81.002;
    data.rank = 3;
    data.cars = 6;
    data.odometer_km = 12345.6;
    data.trip_m = 4321;
    data.lamp_green = 1;
    data.lamp_red = 1;
    data.tyres_valid = true;
    data.tyres = {10, 40, 70, 120};
    data.x = 40;
    data.z = -30;
    data.others = {{-60, 20}, {10, 80}};
    data.safe_area = {0, 0, kWidth, kHeight};
    data.messages = {{.text = "T1 0'21.345", .big = true}};
    return data;
}

}  // namespace trov::race::test
