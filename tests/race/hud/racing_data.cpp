/*
 * Builds two HudData values to draw from: a plain mid-race moment, and a fuller one that starts
 * from it and gives every remaining field a value. Changing a number in the first therefore
 * changes the second too, unless the second sets that field itself.
 */
#include "tests/race/hud/racing_data.h"

#include "tests/race/pictures/canvas.h"

namespace trov::race::test {

HudData racing_data() {
    HudData data;
    data.speed_kmh = 187;
    // Below shift_rpm at 7100, which is itself below rev_limit at 7600, so the engine has reached
    // neither mark.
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
    // One entry, to agree with laps_done at 1 while lap 2 is being driven.
    data.lap_times = {83.456};
    data.record_time = 81.002;
    data.rank = 3;
    data.cars = 6;
    data.odometer_km = 12345.6;
    data.trip_m = 4321;
    data.lamp_green = 1;
    data.lamp_red = 1;
    data.tyres_valid = true;
    // Four different values, so two tyres drawn in each other's place would change the picture.
    data.tyres = {10, 40, 70, 120};
    data.x = 40;
    data.z = -30;
    data.others = {{-60, 20}, {10, 80}};
    data.safe_area = {0, 0, kWidth, kHeight};
    data.messages = {{.text = "T1 0'21.345", .big = true}};
    return data;
}

// Binds the members by reference, so the assignments write into data. A structured binding must
// name every member, so adding one to HudData stops the build here until the list is extended. It
// binds by position, not by name: swapping two members of the same type would still compile, and
// the values would land in the wrong ones.
HudData every_field_shown() {
    HudData data = racing_data();
    // Every field, in HudData's order; those the racing snapshot sets keep its values.
    auto& [mode, items, live, speed_kmh, rpm, rev_limit, shift_rpm, top_speed_kmh, imperial, turbo,
           boost, gear, gearbox_mode, state_flag, in_car, accel, brake, steering, lap, lap_time,
           last_lap, best_lap, total_time, lap_times, laps_done, lap_lines, record_time, pole_icon,
           finished, wrong_way, prompt, prompt_alert, total_laps, rank, cars, countdown, car_name,
           event_name, view_name, x, z, others, battle, since_finish, winner, safe_area, controls,
           covered, targets, test_value, tyres_valid, tyres, raw_layout, auto_drive, odometer_km,
           trip_m, lamp_green, lamp_amber, lamp_red, oil_worn, gear_lit, hint_gear, hint_blink,
           title, title_alpha, messages, icon_shown, icon_dx, icon_dy, prev_accel, prev_brake,
           hybrid, capacity, capacity_flow] = data;
    // A field that hides what another shows (the wrong-way warning hides the prompt) keeps the
    // value that hides nothing; the guards draw its other value apart.
    mode = hud_modes::kRace;
    items = hud_item::kLive;
    live = true;
    imperial = false;
    gearbox_mode = 2;
    state_flag = 1;
    in_car = false;
    lap_lines = 3;
    pole_icon = true;
    finished = false;
    wrong_way = false;
    prompt = "Stop and pull your emergency brake";
    prompt_alert = true;
    countdown = 2.2;
    car_name = "Sample Coupe with a long name";
    event_name = "Sample Grand Prix at the harbour";
    view_name = "Bumper camera, looking back";
    battle = false;
    since_finish = -1;
    winner = 0;
    controls = {{1040, 500, 200, 180}};
    covered = {};
    targets = {50.0, 55.5, 61.25};
    test_value = 212.4f;
    raw_layout = false;
    auto_drive = false;
    lamp_amber = 2;
    oil_worn = true;
    gear_lit = true;
    // One above the racing snapshot's gear of 4, so the hint differs from the gear in use.
    hint_gear = 5;
    hint_blink = true;
    title = "SAMPLE GRAND PRIX";
    title_alpha = 0.6f;
    // Added to the racing snapshot's message, so the list holds two; an assignment would drop the
    // first.
    messages.push_back({.text = "Best lap 1'23.456 +0'00.123"});
    icon_shown = true;
    icon_dx = 4;
    icon_dy = -2;
    hybrid = true;
    capacity = 0.7f;
    capacity_flow = false;
    return data;
}

}  // namespace trov::race::test
