/*
 * Changes a race from outside, between its steps: jumps to logger marks, poses, impulses, closed
 * recordings and cars handed to the AI or back. A jump restores the car first, then its body from
 * that car, then moves the recording to the matching frame. The AI calls each build a short-lived
 * plan from the course.
 */
#include "sim/ai/plan/course_plan.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/step/ghost.h"

namespace trov::sim::exact {
namespace {

/// Between steps the AI needs only the course's lines.
CoursePlan plan_between_steps(const ExactRace& race) {
    return CoursePlan(race.course->ai_course, race.constants.prep.wear);
}

// Null stands both for a car that keeps no marks and for a mark that it does not have.
const Snapshot* find_mark(const RaceFlow& flow, std::size_t car, int mark) {
    if (car >= flow.logger_snapshots.size()) {
        return nullptr;
    }
    const auto found = flow.logger_snapshots[car].find(mark);
    return found != flow.logger_snapshots[car].end() ? &found->second : nullptr;
}

// Assigns each listed member in turn; a member that is not listed keeps its value in `to`.
template <auto... Members>
void copy_members(Car& to, const Car& from) {
    ((to.*Members = from.*Members), ...);
}

}  // namespace

void ExactRace::set_logger_input(int car, std::uint32_t frames, bool single_lap) {
    if (car >= 0 && car < kMaxCars) {
        flow_inputs.logger_words[car] = frames;
        flow_inputs.logger_flags[car] = single_lap;
    }
}

bool ExactRace::logger_jump(int mark) {
    const Snapshot* player = find_mark(flow, 0, mark);
    if (!player) {
        return false;
    }
    // The countdown is disarmed only once the player's mark is found, so a failed jump changes
    // nothing.
    start.armed = 0;
    jump_to_mark(0, mark, *player);
    const bool has_ghost = recorders && !recorders->no_ghost && ghost_car == 1 && cars.size() >= 2;
    // A ghost without this mark stays where it is, and the jump still counts as done.
    if (const Snapshot* ghost = has_ghost ? find_mark(flow, 1, mark) : nullptr) {
        jump_to_mark(1, mark, *ghost);
    }
    return true;
}

void ExactRace::jump_to_mark(int car, int mark, const Snapshot& snapshot) {
    restore_car(cars[car], snapshot, flow.clock);
    // This needs the car already restored, because the body may be rebuilt from it.
    restore_body(cars[car].index, snapshot);
    if (!recorders) {
        return;
    }
    ControlManager& stream = car == 0 ? recorders->run_stream : recorders->ghost_stream;
    // At mark 0 such a stream starts again from frame 0, whatever frame the snapshot holds.
    const bool at_start = mark == 0 && stream.kind == ControlManager::kPoolSameStore;
    stream.recorder.seek(car == 0 ? recorders->run_store : recorders->pool,
                         at_start ? 0 : snapshot.frame, false);
}

void ExactRace::restore_body(int car, const Snapshot& snapshot) {
    if (car >= 0 && car < std::ssize(cars)) {
        contacts.restore_body(cars[car], car, snapshot);
    }
}

void ExactRace::close_recordings(bool lap_too) {
    if (!recorders) {
        return;
    }
    // The run is recorded in its own store and the lap in the pool, so each must be closed with
    // its own.
    recorders->run_stream.recorder.close(recorders->run_store);
    if (lap_too) {
        recorders->lap_stream.recorder.close(recorders->pool);
    }
}

void ExactRace::pose_motion(Car& to, const Car& from) {
    copy_members<&Car::pos, &Car::fwd, &Car::lat, &Car::up, &Car::pitch, &Car::roll, &Car::heading,
                 &Car::road_seg>(to, from);
    copy_members<&Car::vel, &Car::yaw_rate, &Car::pitch_rate, &Car::roll_rate, &Car::speed,
                 &Car::lat_speed, &Car::dt, &Car::time_scale>(to, from);
    copy_members<&Car::steer_pct, &Car::steer_cmd, &Car::throttle_pedal, &Car::brake_pedal,
                 &Car::handbrake>(to, from);
    copy_members<&Car::gear, &Car::rpm, &Car::omega, &Car::rev_limiter>(to, from);
    // Only the pit lane bit is taken over; the other bits of `x535` stay those of the posed car.
    to.x535 = (to.x535 & ~kCarInPitLane) | (from.x535 & kCarInPitLane);
}

void ExactRace::apply_impulse(int index, ee::F px, ee::F py, ee::F jx, ee::F jy) {
    // Both lookups throw for a bad index before anything has changed.
    Car& car = cars.at(index);
    const collide::exact::Body& body = contacts.bodies.at(index);
    // The turning part is the cross product of the arm and the impulse: a push of 100 along y at a
    // point 2 further along x gives a moment of 200.
    const ee::F moment = (px - car.pos.x) * jy - (py - car.pos.y) * jx;
    car.vel.x += jx * body.inv_mass;
    car.vel.y += jy * body.inv_mass;
    car.yaw_rate += moment * body.inv_yaw_inertia;
}

bool ExactRace::drive_on(int car) {
    const CoursePlan plan = plan_between_steps(*this);
    // The qualifier is needed, since the member of the same name hides the free function.
    return exact::drive_on(cars.at(car), plan);
}

void ExactRace::hand_back(int car) {
    const CoursePlan plan = plan_between_steps(*this);
    pit_exit(cars.at(car), plan);
}

void ExactRace::end_run(int car, RunEnd how) {
    const CoursePlan plan = plan_between_steps(*this);
    end_of_run(cars.at(car), how, config_bytes, flow_inputs.player_drive, plan);
}

}  // namespace trov::sim::exact
