#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"

// The pod, a show car that has moods, pulls faces, and sits down when parked. Each step leaves
// every other car alone.

namespace trov::sim::exact {

struct ProgramData;

enum Mood {
    kMoodNeutral = 0,
    kMoodDuelling = 1,
    kMoodHappy = 2,
    kMoodInPits = 3,
    kMoodHitFront = 4,
    kMoodHitRear = 5,
    kMoodWarned = 6,
    kMoodSad = 7,
    kMoodHitSide = 8,
    kMoodHitWall = 9,
    kMoodOffRoad = 10,
};

/// Values of `set_mood`'s `hold`, beside a number of ticks.
constexpr int kMoodOwnHold = -1;
constexpr int kMoodForGood = 255;

/// All zero for a program without the pod.
MoodTables mood_tables(const ProgramData& program);

/// Changes the mood unless the present one, or a change of face, takes precedence.
void set_mood(Car& car, const MoodTables& tables, int mood, int hold);

/// The mood after a contact. `kind` is 0 for a wall and 1 for a car; `part` is the point hit.
void hit_mood(Car& car, const MoodTables& tables, int kind, int part);

void mood_step(Car& car, const MoodTables& tables, int rival_level, bool soft_ground);

/// Counts up while the pod stands with its handbrake pulled, and down otherwise.
void stop_count_step(Car& car);
bool sitting(const Car& car);

/// A wheel's spring rate: the pod's springs let go one after another as it sits down.
ee::F pod_spring(const Car& car, int wheel, ee::F spring);

/// The pod's timers in ticks.
struct PodTimers {
    int mood_hold, short_face, long_face, bob_limit, bob_period;
};

const PodTimers& pod_timers(const Behaviour& behaviour);

/// The triangular wave of the pod's bobbing at a phase.
int bob_wave(int phase, int period);

}  // namespace trov::sim::exact
