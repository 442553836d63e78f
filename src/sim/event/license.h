#pragma once

#include <cstdint>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::data {
struct Event;
}

namespace trov::race {

/// Medals are numbered from 0: gold, silver, bronze.
inline constexpr std::int32_t kNoMedal = -1;

/// A test's medal times in milliseconds; -1 where none is set.
struct LicenseTimes {
    std::int32_t gold = -1;
    std::int32_t silver = -1;
    std::int32_t bronze = -1;
    std::int32_t kind = 0;  ///< How the test ends: a `sim::exact::FinishKind`.
};

/// One attempt at a licence test.
struct LicenseRun {
    enum class State { running, finished, failed };

    // The test.
    std::int32_t kind = 0;
    std::int32_t laps = 1;
    bool timed_from_signal = true;  ///< A flying start is timed from the line instead.

    // Its result.
    State state = State::running;
    double time = -1;  ///< Seconds.
    std::int32_t medal = kNoMedal;
    std::string reason;  ///< Why it failed or won nothing.
};

LicenseTimes license_times(ByteSpan event_record);
LicenseTimes license_times(const data::Event& event);

/// The best medal that a time wins, once rounded to milliseconds.
std::int32_t license_medal(const LicenseTimes& times, double seconds);

/// What the race flow's `result_grade` and `result_time` mean. `seconds` is the time to report
/// where the flow has none.
LicenseRun license_outcome(int result, std::uint32_t time_ms, bool over_times, double seconds);

/// How an ended licence run comes out. The race flow grades only a run that the player drives
/// alone; one that the AI drove, beside the player or in the player's place, ends without a grade
/// (`result` is the flow's "none"), and its time, `seconds` (-1 when the run has none), is graded
/// against the test's own times here. Every other run reads as `license_outcome` says.
LicenseRun license_result(const LicenseTimes& times, int result, std::uint32_t time_ms,
                          bool over_times, double seconds);

}  // namespace trov::race
