/*
 * Turns a special car's state into the values the scene draws, without changing the car. The car's
 * kind decides which state is read: the pod's, the moving wing's, or none, which leaves the
 * defaults.
 */
#include "sim/car/special/look.h"

#include "sim/car/special/pod.h"
#include "sim/car/special/wing.h"
#include "sim/car/special_state.h"

namespace trov::sim::exact {
namespace {

float fraction(int part, int whole) {
    return static_cast<float>(part) / static_cast<float>(whole);
}

SpecialLook pod_look(const PodState& pod, const MoodTables& tables, const PodTimers& timers) {
    SpecialLook look;
    look.look_mood = pod.mood & 0xF;
    look.look_event = pod.mood_event;
    // The old face fades out, then the new one fades in.
    if (pod.face_timer > timers.short_face) {
        // The high four bits hold the previous mood. With a short time of 20 and a long one of 30,
        // a timer of 25 shows the old face at 0.5.
        look.face_shown = tables.face[pod.mood >> 4];
        look.face_blend =
            fraction(pod.face_timer - timers.short_face, timers.long_face - timers.short_face);
    } else {
        look.face_shown = tables.face[look.look_mood];
        look.face_blend = fraction(timers.short_face - pod.face_timer, timers.short_face);
    }
    // A `bob` at plus the limit gives 0, at rest 0.5, at minus the limit 1.
    look.lift = 0.5f - fraction(pod.bob, 2 * timers.bob_limit);
    look.wobble =
        fraction(bob_wave(pod.bob_phase, timers.bob_period), timers.bob_period / 2) + 0.5f;
    return look;
}

}  // namespace

SpecialLook special_look(const Car& car, const MoodTables& tables) {
    if (car.p.special == kSpecialPod) {
        return pod_look(special_state<PodState>(car), tables, pod_timers(car.behaviour));
    }
    SpecialLook look;
    if (has_moving_wing(car)) {
        look.wing_pos = ee::to_host(special_state<WingState>(car).wing);
    }
    return look;
}

}  // namespace trov::sim::exact
