/*
 * Takes a car through a pit visit as a state machine on driver_kind, from entry to stop to exit. A
 * PitVisit lives for one tick and compares the distances before and after it with the points of
 * the plan's stop line; what must last, such as hold and the pit flags, is on the car. A car going
 * the wrong way is dealt with before any of these states. Whether the race is over is settled on
 * construction, and it decides if a stop, a message or a notice still makes sense.
 */
#include "sim/race/flow/step/pit_lane.h"

#include <algorithm>
#include <optional>

#include "sim/ai/driver_state.h"
#include "sim/car/arithmetic.h"
#include "sim/car/start/start_states.h"
#include "sim/course/course_query.h"

namespace trov::sim::exact {
namespace {

constexpr Paired kReversingSpeed{0xC04E38E3, 0xC04E38E5};  // -11.6 km/h
constexpr Paired kHundredKmh{0x41DE38E4, 0x41DE38E2};
constexpr F kBoxApproach = F(25);
constexpr int kStopSeconds = 5;

// Points of the stop line. Those below zero count from its end.
constexpr int kTurnIn = 0;
// These are indices into the plan's stop distances, not distances. With ten points, -3 is point 7.
constexpr int kEntry = 1;
constexpr int kFirstBox = 3;
constexpr int kLimitEnd = -3;
constexpr int kPlayerRelease = -2;
constexpr int kAiRelease = -1;

class PitVisit {
public:
    // Members are initialised in the order of their declaration, and past_the_line reads
    // lap_length_, so that must stay declared before from_ and at_.
    PitVisit(FlowStep& step, int index, F old_progress)
        : step_(step),
          plan_(step.plan),
          index_(index),
          car_(step.cars[index]),
          lap_length_(step.inputs.course->length),
          from_(past_the_line(old_progress)),
          at_(past_the_line(car_.f3e4)),
          race_over_(race_over(car_, step.inputs, step.flow.clock)) {}

    void run() {
        if (car_.hold != 0) {
            show(HudMessage::pit_stop);
        }
        if (car_.x535 & kCarWrongWay) {
            go_the_wrong_way();
        } else if (car_.driver_kind == kDriverPitEntry) {
            enter();
        } else if (car_.driver_kind == kDriverPitStop) {
            stop_at_box();
        } else if (car_.driver_kind == kDriverPitExit) {
            leave();
        } else if (car_.driver_kind != kDriverDriveOn && car_.control == kControlPad) {
            catch_player_entering();
        } else {
            turn_in_when_due();
        }
    }

private:
    /// The pit lane spans the line, so the first half of a lap counts on from the end of the last.
    F past_the_line(F distance) const {
        // On a lap of 1000, a move from 990 to 10 becomes 990 to 1010, so plain comparisons work
        // across the line. The jump back comes at half a lap instead, where 1499 is followed by
        // 500.
        return distance < lap_length_ * kHalf ? distance + lap_length_ : distance;
    }

    F point(int number) const {
        return plan_.stop_distance(number < 0 ? plan_.stop_count() + number : number);
    }

    F box() const { return plan_.stop_distance(car_.pit_box); }
    // Only one end is included, so a point is crossed in a single tick even if the car halts on
    // it. The one-time decisions below rely on this.
    bool crosses(F distance) const { return from_ < distance && distance <= at_; }
    bool in_lane() const { return car_.x535 & kCarInPitLane; }
    void show(HudMessage message) { step_.show(car_, message); }

    void report(RaceEvent::Notice notice) {
        step_.flow_list.push_back({notice, car_.index});
        step_.emit_timed(RaceEvent::Kind::notice, car_.index, notice);
    }

    // Fresh means wear equal to fresh_wear and x28 at zero on all wheels. With force_stop there is
    // always something to do.
    bool has_nothing_to_do() const {
        const auto is_fresh = [this](const Wheel& wheel) {
            return wheel.wear == step_.pit.wear.fresh_wear && wheel.x28 == 0;
        };
        return !step_.pit.force_stop && std::ranges::all_of(car_.w, is_fresh);
    }

    bool is_moving() const {
        const auto beyond_walking = [this](F speed) {
            return speed > kFiveKmh(car_.behaviour) || speed < kReversingSpeed(car_.behaviour);
        };
        return beyond_walking(car_.speed) || beyond_walking(car_.lat_speed);
    }

    void give_up() {
        pit_exit(car_, plan_);
        show(HudMessage::none);
    }

    void drive_through(HudMessage reason) {
        pit_leave(car_, plan_);
        show(reason);
    }

    void go_the_wrong_way() {
        if (ai_drives(car_) || !in_lane() ||
            !(point(kFirstBox) < at_ && at_ < point(kPlayerRelease))) {
            return;
        }
        // The car has come back over the end of the limit, which means it is entering through the
        // exit.
        if (const F limit_end = point(kLimitEnd); from_ > limit_end && limit_end >= at_) {
            drive_through(HudMessage::pit_wrong_entry);
        } else if (!step_.contact[index_] && is_moving()) {
            show(HudMessage::wrong_way_in_pits);
        }
    }

    void catch_player_entering() {
        if (in_lane() && crosses(point(kEntry))) {
            pit_entry(car_, plan_);
            // A car that rolls over the entry backwards or stands still is taken on too, but
            // without the notice.
            if (positive(car_.speed)) {
                report(RaceEvent::kEnteredPits);
            }
        }
    }

    void turn_in_when_due() {
        if (step_.wall[index_] && in_lane() && at_ < lap_length_) {
            // Pushed into the lane and against its wall: the only way on is through.
            pit_entry(car_, plan_);
            car_.ai.state = kAiRecovering;
        } else if (!race_over_ && car_.x535 & kCarWantsPit && crosses(point(kTurnIn))) {
            // The flag must be set in the tick that crosses the point; otherwise the car stays out
            // for another lap.
            pit_entry(car_, plan_);
        }
    }

    void enter() {
        const F entry = point(kEntry);
        if (entry <= at_ && entry < lap_length_ && !in_lane()) {
            give_up();
            return;
        }
        if (crosses(entry)) {
            report(RaceEvent::kEnteredPits);
        }
        // The choice falls once, in the tick that comes within 25 of the box: for a box at 1100,
        // on crossing 1075. Until then the lane message is shown. The first reason that applies is
        // the one the player sees.
        if (!crosses(box() - kBoxApproach)) {
            show(HudMessage::pit_lane);
        } else if (race_over_) {
            drive_through(HudMessage::pit_race_over);
        } else if (has_nothing_to_do()) {
            drive_through(HudMessage::pit_nothing_to_do);
        } else if (car_.speed >= kHundredKmh(car_.behaviour)) {
            drive_through(HudMessage::pit_too_fast);
        } else {
            pit_stop(car_, plan_);
        }
    }

    void stop_at_box() {
        const int second = tick_rate(car_.behaviour);
        if (car_.hold != 0) {
            // At 60 ticks a second hold starts at 300, and the tyres are due when it is down to
            // 60, with one second left.
            if (car_.hold == second) {
                tyres_start(car_, step_.pit.wear);
            }
        } else if (!has_nothing_to_do() && crosses(box())) {
            // Tested before the leaving distance, because one tick may pass both the box and the
            // point half a unit beyond it. Crossing the box happens once, so a forced stop is not
            // repeated either.
            standing_start(car_);
            car_.hold = kStopSeconds * second;
            show(HudMessage::pit_stop);
        } else if (at_ >= box() + kHalf) {
            pit_leave(car_, plan_);
            car_.x535 &= ~kCarTyresWorn;
        }
    }

    /// Of the messages that leaving the lane gives, only the last one chosen is shown.
    void leave() {
        std::optional<HudMessage> message;
        if (point(kEntry) <= at_ && at_ < lap_length_ && !in_lane()) {
            pit_exit(car_, plan_);
            message = HudMessage::none;
        }
        // A car under the pad is released one point earlier than the others, and a finished one
        // stays with the AI up to the last point.
        const int release =
            car_.control != kControlPad || car_.finished ? kAiRelease : kPlayerRelease;
        if (crosses(release_distance(release))) {
            rejoin();
        } else if (at_ < point(release - 1)) {
            if (!car_.finished) {
                message = HudMessage::pit_lane;
            }
        } else if (!race_over_) {
            message = auto_drive_message(car_);
        }
        if (message) {
            show(*message);
        }
    }

    F release_distance(int release) const {
        const F distance = point(release);
        // at_ runs from half a lap to one and a half, so a point beyond that range could never be
        // crossed. On a lap of 1000, 1600 becomes 600.
        return distance >= lap_length_ + lap_length_ * kHalf ? distance - lap_length_ : distance;
    }

    void rejoin() {
        if (car_.finished) {
            end_of_run_drive(car_, RunEnd::cool_down, step_.config, step_.inputs.player_drive,
                             plan_);
        } else {
            pit_exit(car_, plan_);
            if (!race_over_) {
                report(RaceEvent::kLeftPits);
            }
        }
        // Left set, this would send the car in again at the next turn-in point.
        car_.x535 &= ~kCarWantsPit;
    }

    FlowStep& step_;
    const AiPlan& plan_;
    int index_;
    Car& car_;
    F lap_length_;
    F from_;
    F at_;
    bool race_over_;
};

}  // namespace

bool race_over(const Car& car, const RaceFlowInputs& inputs, std::uint32_t clock) {
    // Laps owed have yet to be driven, so the race cannot be over.
    if (car.lap_base != 0) {
        return false;
    }
    if (inputs.out_of_time(clock / kClockPerMs)) {
        return true;
    }
    // laps already counts the lap being driven. In a race of 5, a car nearing the line on lap 5 is
    // done, but one just past it with laps at 5 came in on lap 4 and may still stop. A race length
    // of 0 sets no limit.
    const bool past_the_line = car.f3e4 < inputs.course->length * kHalf;
    const std::int64_t last_lap = std::int64_t{inputs.race_laps_to_run} + (past_the_line ? 1 : 0);
    return inputs.race_laps_to_run != 0 && car.laps >= last_lap;
}

void pit_lane(FlowStep& step, int index, F old_progress) {
    if (step.pit.pits_on) {
        PitVisit(step, index, old_progress).run();
    }
}

}  // namespace trov::sim::exact
