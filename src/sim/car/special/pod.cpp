/*
 * Keeps a pod car's mood, face and body movement from tick to tick, and lets its springs go while
 * it stands. `mood_step` picks a mood, runs the timers and moves the body, while `hit_mood` sets
 * moods from collisions through the same `set_mood`. `stop_count_step` keeps a separate count that
 * `sitting` and `pod_spring` read. The functions work on a copy of the state, so a change counts
 * only once `set_special_state` has written it back.
 */
#include "sim/car/special/pod.h"

#include "sim/car/arithmetic.h"
#include "sim/car/special_state.h"
#include "sim/car/units.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {
namespace {

constexpr PodTimers kSteps60{120, 24, 36, 30, 48};
// Each entry is five sixths of the one above, as 100 is of 120, so a time lasts equally long at
// either step rate.
constexpr PodTimers kSteps50{100, 20, 30, 25, 40};

enum Motion : std::uint8_t { kMotionRise = 1, kMotionBob = 2, kMotionSink = 255 };

int current_mood(const PodState& pod) {
    return pod.mood & 0xF;
}

void change_mood(PodState& pod, const MoodTables& tables, const PodTimers& timers, int mood) {
    const int old = current_mood(pod);
    if (old != mood) {
        pod.mood_event = static_cast<std::uint8_t>(mood);
        // The new mood takes the low four bits and the old one the high four: going from 2 to 5
        // stores 0x25. Moods must therefore stay within 0 to 15.
        pod.mood = static_cast<std::uint8_t>(mood | (old << 4));
    }
    // Moods that share a face need no fade. From the blank face, number 0, there is nothing to
    // fade out, so the short time is enough.
    if (tables.face[old] != tables.face[mood]) {
        pod.face_timer =
            static_cast<std::int8_t>(tables.face[old] == 0 ? timers.short_face : timers.long_face);
    }
}

void choose_mood(Car& car, const MoodTables& tables, int rival_level, bool soft_ground) {
    constexpr int kDuel = 5;
    const int hold = pod_timers(car.behaviour).mood_hold;
    // The first condition that holds decides, even if `set_mood` then refuses the mood; the later
    // ones are not tried.
    if (car.finished) {
        set_mood(car, tables, car.rank == 1 ? kMoodHappy : kMoodSad, 0);
    } else if (car.x51c == 1) {
        set_mood(car, tables, kMoodWarned, 0);
    } else if (car.x535 & kCarInPitLane) {
        set_mood(car, tables, kMoodInPits, 0);
    } else if (rival_level == kDuel) {
        set_mood(car, tables, kMoodDuelling, hold);
    } else if (car.slip_filter == kOne) {
        set_mood(car, tables, kMoodHappy, hold);
    } else if (soft_ground) {
        set_mood(car, tables, kMoodOffRoad, 0);
    } else if (special_state<PodState>(car).mood_hold == 0) {
        // Reached only when no cause applies and no hold is running. A mood set with hold 0 thus
        // gives way soon after its cause ends.
        set_mood(car, tables, kMoodNeutral, kMoodOwnHold);
    }
}

void run_mood_timers(PodState& pod, const MoodTables& tables, const PodTimers& timers) {
    if (pod.mood_hold != 0 && pod.mood_hold != kMoodForGood) {
        // If a face change is still running as the hold ends, the mood stays, and `choose_mood`
        // finds the zero hold on a later tick.
        if (--pod.mood_hold == 0 && pod.face_timer <= 0) {
            change_mood(pod, tables, timers, kMoodNeutral);
            pod.mood_hold = tables.hold[kMoodNeutral];
        }
    }
    if (pod.face_timer > 0) {
        // The blank face needs no fading in.
        if (--pod.face_timer <= timers.short_face && tables.face[current_mood(pod)] == 0) {
            pod.face_timer = 0;
        }
    }
}

/// The body rises or sinks only while the wave is at rest, and bobs only at its normal height.
void move_body(PodState& pod, const MoodTables& tables, const PodTimers& timers) {
    const std::uint8_t motion = tables.motion[current_mood(pod)];
    const int wave = bob_wave(pod.bob_phase, timers.bob_period);
    if (wave == 0) {
        int target = 0;
        if (motion == kMotionSink || motion == kMotionRise) {
            target = motion == kMotionRise ? timers.bob_limit : -timers.bob_limit;
        }
        // Moves one step a tick: at 3 with target 0 the comparisons give 0 - 1, and at the target
        // they give 0.
        pod.bob += (pod.bob < target) - (pod.bob > target);
    }
    // A wave under way runs on after the mood changes until it is next at zero, so the body never
    // jumps.
    if (pod.bob == 0 && (motion == kMotionBob || wave != 0)) {
        pod.bob_phase = static_cast<std::uint8_t>((pod.bob_phase + 1) % timers.bob_period);
    }
}

void car_hit_mood(Car& car, const MoodTables& tables, int part) {
    // 3.5 seconds at 60 or 50 steps a second. Parts from 8 on use this hold, the lower ones the
    // mood's own from the table.
    const int heavy = ticks(car.behaviour, 210, 175);
    if (part == 1 || part == 2) {
        set_mood(car, tables, kMoodHitRear, kMoodOwnHold);
    } else if (part <= 7) {
        set_mood(car, tables, part == 5 || part == 6 ? kMoodHitSide : kMoodHitFront, kMoodOwnHold);
    } else if (part <= 10) {
        set_mood(car, tables, kMoodHitRear, heavy);
    } else {
        set_mood(car, tables, part == 11 || part == 15 ? kMoodHitFront : kMoodHitSide, heavy);
    }
}

int sitting_count(const Car& car) {
    return ticks(car.behaviour, 34, 29);
}

}  // namespace

const PodTimers& pod_timers(const Behaviour& behaviour) {
    return fifty_steps(behaviour) ? kSteps50 : kSteps60;
}

int bob_wave(int phase, int period) {
    // A triangle wave for phases from 0 to below the period. With a period of 48, phase 12 gives
    // 12, 24 gives 0, 36 gives -12 and 47 gives -1.
    if (phase <= period / 4) {
        return phase;
    }
    return phase <= 3 * period / 4 ? period / 2 - phase : phase - period;
}

MoodTables mood_tables(const ProgramData& program) {
    constexpr auto kTable = ProgramData::Table::special1_moods;
    MoodTables tables;
    // Three runs of 16 bytes, one byte for each mood that four bits can hold. Without the table
    // the result stays as it was made.
    if (program.has(kTable)) {
        std::ranges::copy(program.at(kTable, 0, 16), tables.hold.begin());
        std::ranges::copy(program.at(kTable, 16, 16), tables.motion.begin());
        std::ranges::copy(program.at(kTable, 32, 16), tables.face.begin());
    }
    return tables;
}

void set_mood(Car& car, const MoodTables& tables, int mood, int hold) {
    auto pod = special_state<PodState>(car);
    const bool face_busy = hold != kMoodForGood && pod.face_timer > 0;
    // A mood held for good is never replaced. A request with hold 0 cannot end a running hold, but
    // one with a hold of its own can.
    const bool outranked = pod.mood_hold == kMoodForGood || (hold == 0 && pod.mood_hold != 0);
    if (car.p.special != kSpecialPod || face_busy || outranked) {
        return;
    }
    change_mood(pod, tables, pod_timers(car.behaviour), mood);
    // The hold is kept in one byte; the longest that `car_hit_mood` passes, 210, fits.
    pod.mood_hold = static_cast<std::uint8_t>(hold == kMoodOwnHold ? tables.hold[mood] : hold);
    set_special_state(car, pod);
}

void hit_mood(Car& car, const MoodTables& tables, int kind, int part) {
    if (!car.behaviour.vexlin(Rule::collision_report)) {
        return;
    }
    switch (kind) {
    case 0:
        set_mood(car, tables, kMoodHitWall, kMoodOwnHold);
        break;
    case 1:
        car_hit_mood(car, tables, part);
        break;
    case 2:
        set_mood(car, tables, kMoodHitRear, kMoodOwnHold);
        break;
    default:
        break;
    }
}

void mood_step(Car& car, const MoodTables& tables, int rival_level, bool soft_ground) {
    if (car.p.special != kSpecialPod) {
        return;
    }
    auto pod = special_state<PodState>(car);
    pod.mood_event = 0;
    // Written back before `choose_mood`, because `set_mood` takes its own copy from the car and
    // would bring the old event back.
    set_special_state(car, pod);

    choose_mood(car, tables, rival_level, soft_ground);

    // Read again, since `set_mood` may have changed the state; storing the earlier copy would undo
    // the new mood.
    pod = special_state<PodState>(car);
    run_mood_timers(pod, tables, pod_timers(car.behaviour));
    move_body(pod, tables, pod_timers(car.behaviour));
    set_special_state(car, pod);
}

void stop_count_step(Car& car) {
    if (car.p.special != kSpecialPod) {
        return;
    }
    const F standing =
        kOneKmh(car.behaviour.follows(Rule::special1_stop_count) == Program::vexlin4);
    auto pod = special_state<PodState>(car);
    if (car.handbrake >= kOne && planar_length(car.lat_speed, car.speed) <= standing) {
        // The count rises by one a tick up to `sitting_count` and falls at the same pace to zero,
        // so `sitting` can test for equality.
        pod.stop_count += pod.stop_count < sitting_count(car);
    } else {
        pod.stop_count -= pod.stop_count > 0;
    }
    set_special_state(car, pod);
}

bool sitting(const Car& car) {
    return special_state<PodState>(car).stop_count == sitting_count(car);
}

F pod_spring(const Car& car, int wheel, F spring) {
    if (car.p.special != kSpecialPod || !car.behaviour.vexlin(Rule::special1_springs)) {
        return spring;
    }
    const int count = special_state<PodState>(car).stop_count;
    const int place = (wheel + car.index) % 4;
    // The corners let go one after another. For car 0 at 7 ticks a place, wheel 2 has turn 14; for
    // car 5, wheel 0 has place 1, mirrored to 2, and so 14 too.
    const int turn = ((car.index & 4) ? 3 - place : place) * ticks(car.behaviour, 7, 6);
    if (count == 0 || count < turn) {
        return spring;
    }
    // With a turn of 14 the spring still holds at a count of 14 and is zero from 15 on.
    return spring * (count == turn ? kOne : kZero);
}

}  // namespace trov::sim::exact
