/*
 * Works out which lines a car crossed from its progress before and after a tick, and passes the
 * moment of each crossing on to the race mode and the data logger. line_crossings finds the
 * direction and tells a passed lap line from ordinary driving; a Move built for that one tick does
 * the rest. What lasts between ticks is kept on the car: its laps, the laps it owes, its sector
 * and its logger mark. At the lap line and the split line the race mode may end the run, so
 * whether the logger follows is read first.
 */
#include "sim/race/flow/step/crossings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "sim/car/arithmetic.h"
#include "sim/course/course_query.h"
#include "sim/race/flow/step/logger.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/flow/step/timing.h"

namespace trov::sim::exact {
namespace {

// Each backward crossing of the lap line adds a lap owed, which a forward crossing must pay off
// before laps counts on. Beyond the cap nothing is added: 260 crossings back are paid off by 250
// forward.
constexpr int kMaxLapsOwed = 250;

/// One car's move along the lap in this tick.
class Move {
public:
    Move(FlowStep& step, int index, F from)
        : step_(step), in_(step.inputs), index_(index), car_(step.cars[index]), from_(from) {}

    void cross_lap_line_backwards() {
        // Moved up a length to stay comparable with the new progress: on a lap of 1000, a previous
        // 10 becomes 1010, so that a new 990 reads as 20 back.
        car_.prev.f3e4 = car_.prev.f3e4 + in_.course->length;
        car_.lap_base = std::min(car_.lap_base + 1, kMaxLapsOwed);
    }

    void cross_lap_line() {
        const F length = in_.course->length;
        car_.prev.f3e4 = car_.prev.f3e4 - length;
        // An owed lap is paid off here and leaves laps, sector and times alone.
        if (car_.lap_base != 0) {
            --car_.lap_base;
            return;
        }
        if (car_.finished) {
            return;
        }
        const F to_line = length - from_;
        // Progress starts again at the line, so the tick covered to_line plus the new progress.
        // From 990 to 10 on a lap of 1000 gives 10 / (10 + 10), half the tick.
        const Crossing line = step_.crossing(to_line / (to_line + car_.f3e4));
        const int sector = std::exchange(car_.sector, 0);
        if (const int lap = car_.laps++; lap == 0) {
            begin_run(line);
        } else {
            complete_lap(lap, sector, line);
        }
        // Cleared last, because closing the lap's final logger mark still reads it.
        car_.x493 = 0;
    }

    void cross_lines_within_lap() {
        if (car_.lap_base != 0 || car_.laps == 0 || car_.finished) {
            return;
        }
        cross_sector_line();
        cross_logger_mark();
        cross_split_line();
    }

private:
    std::optional<Crossing> crosses(F line) const {
        // The start is excluded and the end included, so a car that halts exactly on a line
        // crosses it once. This also keeps the divisor below above zero.
        if (!(from_ < line && line <= car_.f3e4)) {
            return std::nullopt;
        }
        return step_.crossing((line - from_) / (car_.f3e4 - from_));
    }

    /// The data logger follows a solo run while the pad drives it.
    bool is_loggable() const { return is_solo(step_.mode()) && pad_drives(car_); }
    bool is_logged() const { return is_loggable() && in_.logger_run; }

    void close_logger_mark(std::uint32_t time) {
        logger_end(step_, index_, logger_entry(car_, true, in_), time);
    }

    void begin_run(const Crossing& line) {
        race_mode_first_crossing(step_, index_, line);
        const bool starts_here = step_.mode() == Conductor::licence
                                     ? in_.licence_at_line
                                     : step_.mode() != Conductor::machine_test;
        if (is_loggable() && starts_here && in_.keep_marks) {
            logger_start(step_, index_, 0, line);
        }
    }

    void complete_lap(int lap, int last_sector, const Crossing& line) {
        const std::uint32_t time = line.time - car_.x530;
        // Read before race_mode_lap, which may end the run and so change who drives.
        const bool logged = is_logged();
        race_mode_sector_order(step_, index_, lap - 1, last_sector, line.time);
        race_mode_lap(step_, index_, lap, line);
        if (!logged) {
            return;
        }
        close_logger_mark(time);
        if (logs_several_laps(in_) && !car_.finished) {
            logger_start(step_, index_, logger_entry(car_, true, in_) + 1, line);
        }
    }

    void cross_sector_line() {
        const F line =
            sector_line(step_.mode(), in_.config_laps, in_.machine_lines, *in_.course, car_.sector);
        if (const std::optional<Crossing> at = crosses(line)) {
            race_mode_sector_order(step_, index_, car_.laps - 1, car_.sector, at->time);
            race_mode_sector(step_, index_, car_.laps, car_.sector, at->time - car_.x530);
            ++car_.sector;
        }
    }

    void cross_logger_mark() {
        if (!is_logged()) {
            return;
        }
        if (const std::optional<Crossing> at = crosses(in_.course->logger_mark(car_.x493))) {
            // Closed before x493 moves on, because logger_entry reads it.
            close_logger_mark(at->time - car_.x530);
            ++car_.x493;
            if (in_.keep_marks) {
                logger_start(step_, index_, logger_entry(car_, false, in_), *at);
            }
        }
    }

    void cross_split_line() {
        const F line = step_.mode() == Conductor::machine_test
                           ? in_.machine_lines[machine_test_line(in_.config_laps)]
                           : in_.split_line;
        const std::optional<Crossing> at = crosses(line);
        if (!at || ee::is_zero(line)) {
            return;
        }
        // Ending the run hands the car to the AI, so this is asked first.
        const bool logged = is_logged();
        const std::uint32_t time = at->time - car_.x530;
        if (race_mode_split(step_, index_, time) && logged) {
            close_logger_mark(time);
        }
    }

    FlowStep& step_;
    const RaceFlowInputs& in_;
    int index_;
    Car& car_;
    F from_;
};

}  // namespace

bool line_crossings(FlowStep& step, int index, F old_progress) {
    const F progress = step.cars[index].f3e4;
    const F half_lap = step.inputs.course->length * kHalf;
    Move move(step, index, old_progress);
    // On a lap of 1000, 990 to 980 is driving backwards, while 990 to 10 drops by more than half a
    // lap and so means the lap line. A change of exactly half a lap is no crossing.
    if (progress < old_progress) {
        if (progress + half_lap >= old_progress) {
            return true;
        }
        move.cross_lap_line();
        return false;
    }
    if (old_progress + half_lap < progress) {
        move.cross_lap_line_backwards();
        return true;
    }
    move.cross_lines_within_lap();
    return false;
}

}  // namespace trov::sim::exact
