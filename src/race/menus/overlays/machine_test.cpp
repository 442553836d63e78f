/*
 * Finds when a run passes the timing marks of a machine test and words the results for the event
 * display. Each update compares the distances before and after a tick, interpolates the clock at a
 * crossed mark and returns the crossings, which machine_test_message turns into texts. `next_mark`
 * and `done` carry over between updates, so ticks must be passed in order and a new run needs both
 * reset. The speed functions serve the speed test and the record display.
 */
#include "race/menus/overlays/machine_test.h"

#include <cmath>

#include "core/text/strings.h"
#include "course/track/lap_timer.h"
#include "race/hud/events/lap_texts.h"

namespace trov::race {
namespace {

constexpr float kMilesPerKm = 0.62139f;

const char* unit(bool mph) {
    return mph ? "mph" : "km/h";
}

}  // namespace

// The count is also the index of the finish in kMarks: kind 1 finishes at 400, kind 2 splits at
// 400 and finishes at 1000, and other kinds split at both and finish at 6845.
int MachineTest::splits() const {
    return kind == 1 ? 0 : (kind == 2 ? 1 : 2);
}

std::vector<MachineTest::Crossing> MachineTest::update(double from, double to, double lap_length,
                                                       double clock_from, double clock_to) {
    std::vector<Crossing> crossings;
    // Written as a negation so that a lap length that is not a number is refused along with zero
    // and negative ones.
    if (!(lap_length > 0) || done) {
        return crossings;
    }
    const double lap_from = std::floor(from / lap_length);
    const double lap_to = std::floor(to / lap_length);
    // Entering a lap re-arms the splits and ends the tick. Passing the start line counts too, as a
    // negative distance floors to lap -1.
    if (lap_to > lap_from) {
        next_mark = 0;
        return crossings;
    }
    // Nothing is timed while rolling back over the line or still short of the start.
    if (lap_to < lap_from || lap_to < 0) {
        return crossings;
    }
    const double base = lap_length * lap_to;
    const int n = splits();
    // The interval is open below and closed above, so a mark exactly where two ticks meet is
    // counted once.
    auto crossed = [&](double mark) { return from < base + mark && base + mark <= to; };
    auto ms_at = [&](double mark) {
        return track::LapTimer::crossing_ms(from, to, base + mark, clock_from, clock_to);
    };
    // Moving on to the next mark keeps a split from being reported again if the car reverses and
    // passes it a second time in the lap.
    if (next_mark < n && crossed(kMarks[next_mark])) {
        crossings.push_back({next_mark, false, ms_at(kMarks[next_mark])});
        ++next_mark;
    }
    if (crossed(kMarks[n])) {
        crossings.push_back({n, true, ms_at(kMarks[n])});
        done = true;
    }
    return crossings;
}

EventDisplay::Message machine_test_message(const MachineTest::Crossing& crossing) {
    EventDisplay::Message message;
    message.text =
        crossing.finish ? lap_time_text(crossing.ms) : split_text(crossing.mark + 1, crossing.ms);
    message.big = crossing.finish;
    return message;
}

EventDisplay::Message machine_speed_message(double kmh, bool mph) {
    float shown = static_cast<float>(kmh);
    if (mph) {
        shown = shown * kMilesPerKm;
    }
    EventDisplay::Message message;
    message.text = strprintf("%.1f%s", static_cast<double>(shown), unit(mph));
    return message;
}

std::string record_speed_text(double kmh, bool mph) {
    if (!(kmh > 0)) {
        return std::string("\x7F\x7F\x7F.\x7F") + unit(mph);
    }
    float shown = static_cast<float>(kmh);
    if (mph) {
        shown = shown * kMilesPerKm;
    }
    // Cutting rather than rounding: 183.47 gives 183 and 1834 % 10 = 4, so "183.4", where
    // machine_speed_message would show 183.5.
    const int whole = static_cast<int>(std::trunc(shown));
    const int tenth = static_cast<int>(std::trunc(shown * 10.0f)) % 10;
    return strprintf("%d.%1d%s", whole, tenth, unit(mph));
}

}  // namespace trov::race
