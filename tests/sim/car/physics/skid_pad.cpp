/*
 * Builds a drivable sample car without a race around it and runs its tick by hand. The constructor
 * loads a program image, derives the race inputs from it, turns the car's stock parameters into a
 * Car and sets it at rest on one shared flat ground. Each step then turns the controls into a pad
 * frame, runs the dynamics, lets the collision body move the car and finishes with the chassis.
 * The car and its body hold the same pose twice, so move_body copies it across and back on every
 * tick.
 */
#include "tests/sim/car/physics/skid_pad.h"

#include "sample/cars/database.h"
#include "sample/program/program.h"
#include "sim/build/convert/car_build.h"
#include "sim/build/mode_rules.h"
#include "sim/car/axes.h"
#include "sim/car/chassis/attitude.h"
#include "sim/car/chassis/bookkeeping.h"
#include "sim/car/chassis/kinematics.h"
#include "sim/car/chassis/motion.h"
#include "sim/car/control/pad.h"
#include "sim/car/drive/hybrid.h"
#include "sim/car/phases/passes.h"
#include "sim/car/start/start_states.h"
#include "sim/collide/step.h"
#include "sim/course/course_ground.h"
#include "sim/spec/equipment.h"
#include "tests/course/small_road.h"

namespace trov::sim::exact {
namespace {

// One right triangle, with legs four times the reach, covers the whole square from -60 km to 60 km
// in x and z. The ground is static because every pad keeps a pointer to it, copied pads too.
const CourseGround& flat_ground() {
    static const CourseGround ground = [] {
        constexpr float kReach = 60000;
        course::RoadSegment flat;
        flat.vertices = {{-kReach, 0, -kReach}, {3 * kReach, 0, -kReach}, {-kReach, 0, 3 * kReach}};
        flat.triangles = {{0, 1, 2}};
        flat.measure();
        course::Road road = test::one_cell_road({flat});
        road.road_grid.xs = road.road_grid.zs = {-kReach, kReach};
        return CourseGround(test::reread(road));
    }();
    return ground;
}

ProgramData program_of(const Behaviour& behaviour) {
    const auto image = sample::make_program(behaviour.program);
    ProgramData program = ProgramData::load(image.image, image.base, image.base);
    program.set_behaviour(behaviour);
    return program;
}

// The fraction is cut towards zero and nothing is clamped, so callers must stay within -1 to 1.
std::int16_t channel(double value) {
    return static_cast<std::int16_t>(value * PadFrame::kFullScale);
}

PadFrame frame_of(const SkidPad::Controls& controls) {
    return {.flags = 0x1F,
            .source = PadFrame::kWheel,
            .steer = channel(controls.steer),
            .throttle = channel(controls.throttle),
            .brake = channel(controls.brake),
            .fourth = channel(controls.reverse)};
}

}  // namespace

const data::CarDatabase& sample_car_database() {
    static const data::CarDatabase database = sample::sample_database().load();
    return database;
}

SkidPad::SkidPad(const std::string& label, const Behaviour& behaviour)
    : program(program_of(behaviour)),
      race(race_inputs(program, Conductor::free_run, {}, false, 0)) {
    // The program is declared before the race inputs in the class, and must stay so, because they
    // are built from it.
    constexpr std::int8_t kDirectWheel = 4;
    race.ground = &flat_ground();
    race.bumps.amplitude = {};

    const data::CarDatabase& database = sample_car_database();
    const Equipment equipment = stock_equipment(database, label, database.car(label)->parts);
    const ParamBlock params = race_params(database, program, equipment, 0, true, true, {});
    // The parameters reach the car through an image that is zero everywhere else, so the
    // behaviour, wheel type, start state and height have to be set after the load.
    CarImage image{};
    std::ranges::copy(params, image.begin() + kParamsImageOffset);
    load_image(car, image.data());
    car.behaviour = program.behaviour;
    car.wheel_type = kDirectWheel;
    standing_start(car);
    tyres_start(car, race.prep.wear);
    set_down();

    bodies_[0].behaviour = car.behaviour;
    build(bodies_[0], car.p.body_front, car.p.body_rear, car.p.body_width, car.p.mass,
          car.p.yaw_inertia, 0);
    pair_tables(bodies_);
    // The constant seed gives every pad the same random sequence, so runs can be compared.
    random_.init(0.1f);
}

void SkidPad::set_down() {
    car.pos.z = car.p.cog_height;
    for (int i = 0; i < kWheels; ++i) {
        const Suspension& axle = car.p.susp[axle_of(i)];
        car.w[i].susp = axle.x_static;
        // Each wheel takes half its axle's share plus the spring preload: a share of 6000 and a
        // preload of 200 give 3200. Starting in balance keeps the car from bouncing on its first
        // steps.
        car.w[i].load = (i < 2 ? car.p.xe54 : car.p.xe58) * ee::kHalf + axle.preload;
    }
    body_axes(car);
    hub_offsets(car);
    ground_frame(car);
}

void SkidPad::start_at(double speed) {
    moving_start(car, ee::from_host(static_cast<float>(speed)));
}

void SkidPad::move_body() {
    collide::exact::Body& body = bodies_[0];
    body.car_x = car.pos.x;
    body.car_y = car.pos.y;
    body.car_z = car.pos.z;
    body.car_vx = car.vel.x;
    body.car_vy = car.vel.y;
    body.car_vz = car.vel.z;
    body.car_heading = car.heading;
    body.car_yaw_rate = car.yaw_rate;
    body.dt_in = car.dt;
    step_walls(bodies_, 0, nullptr, 2);
    // Only position and heading come back. The car keeps the velocity and yaw rate that the
    // dynamics gave it.
    car.pos = {body.car_x, body.car_y, body.car_z};
    car.heading = body.car_heading;
}

void SkidPad::step(const Controls& controls) {
    step_pad(frame_of(controls));
}

// The order matters: the previous state is saved before anything changes, the pad is read before
// the dynamics use it, and the body moves between the dynamics and the chassis, which works from
// the new position.
void SkidPad::step_pad(const PadFrame& pad) {
    const CarInputs inputs;
    const TickCars field{{&car, 1}, {&inputs, 1}};
    save_previous(car);
    hybrid_step(car);
    prep(car, race.prep);
    driver_input_pad(car, race.pad, pad, 0);
    dynamics_passes(field, race);
    move_body();
    chassis_passes(field, race, random_, [](int, const ChassisOutputs&, Vu0Random&) {});
}

void SkidPad::run(double seconds, const Controls& controls) {
    // A part of a step counts as a whole one: 0.25 s at 50 steps a second is 12.5, so 13 steps
    // run.
    for (int i = 0; i < seconds * rate(); ++i) {
        step(controls);
    }
}

SkidPad::Controls SkidPad::cruise(double target, double steer) const {
    // The throttle is 0.15 at the target speed, 0.45 at 1 m/s below it and 0.7 from about 1.8 m/s
    // below. It is zero from 0.5 m/s above, where the car just coasts, as the brake is not used.
    return {.throttle = std::clamp(0.15 + 0.3 * (target - speed()), 0.0, 0.7), .steer = steer};
}

}  // namespace trov::sim::exact
