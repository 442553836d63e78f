/*
 * Turns a licence test's stored medal times and an attempt's time into a medal or a failure.
 * license_times reads the limits from the event record, license_medal compares a time with them,
 * and license_outcome translates a grade code into a LicenseRun. Where the flow left no grade,
 * license_result grades the time itself but hands the result on in the flow's own codes, so both
 * routes end in license_outcome.
 */
#include "sim/event/license.h"

#include <cmath>

#include "data/database/records.h"
#include "sim/race/flow/race_flow.h"

namespace trov::race {
namespace {

using namespace data::event_field;

// The caller must have checked the record's size. A time is a byte of minutes, a byte of seconds
// and 16 bits of milliseconds: 1, 23 and 456 give 60,000 + 23,000 + 456 = 83,456.
std::int32_t medal_time(ByteSpan record, int medal) {
    const std::size_t at = kMedalTimes + 4 * medal;
    const std::int32_t time =
        record[at] * 60'000 + record[at + 1] * 1000 + read_u16(record, at + 2);
    return time != 0 ? time : -1;
}

}  // namespace

LicenseTimes license_times(ByteSpan event_record) {
    if (!fits(event_record, kMedalTimes, kMedalTimesSize)) {
        return {};
    }
    return {.gold = medal_time(event_record, 0),
            .silver = medal_time(event_record, 1),
            .bronze = medal_time(event_record, 2),
            .kind = event_record[kLicenceKind]};
}

LicenseTimes license_times(const data::Event& event) {
    return license_times(event.record);
}

std::int32_t license_medal(const LicenseTimes& times, double seconds) {
    if (seconds < 0) {
        return kNoMedal;
    }
    // Rounding comes before the comparison, so 83.4564 s counts as 83,456 ms and still meets a
    // limit of 83,456.
    const double milliseconds = std::round(seconds * 1000);
    std::int32_t medal = 0;
    for (const std::int32_t limit : {times.gold, times.silver, times.bronze}) {
        // An unset limit is skipped but still counted, which keeps the medal numbers fixed: with
        // no gold time, meeting silver still returns 1.
        if (limit >= 1 && milliseconds <= limit) {
            return medal;
        }
        ++medal;
    }
    return kNoMedal;
}

LicenseRun license_outcome(int result, std::uint32_t time_ms, bool over_times, double seconds) {
    LicenseRun run;
    run.state = LicenseRun::State::finished;
    if (result >= sim::exact::kGradeGold && result <= sim::exact::kGradeBronze) {
        run.time = time_ms / 1000.0;
        run.medal = result - sim::exact::kGradeGold;
    } else if (result < 0) {
        run.state = LicenseRun::State::failed;
        run.reason = "out of the course";
    } else if (over_times) {
        run.time = time_ms != 0 ? time_ms / 1000.0 : seconds;
        run.reason = "over the times";
    } else {
        run.time = seconds;
    }
    return run;
}

LicenseRun license_result(const LicenseTimes& times, int result, std::uint32_t time_ms,
                          bool over_times, double seconds) {
    // A run without a time ended off the course, graded or not.
    if (result != sim::exact::kGradeNone || seconds < 0) {
        return license_outcome(result, time_ms, over_times, seconds);
    }
    const std::int32_t medal = license_medal(times, seconds);
    const int grade = medal == kNoMedal ? sim::exact::kGradeFailed : sim::exact::kGradeGold + medal;
    // Rounded as in license_medal, so the reported time agrees with the medal it won.
    const auto graded_ms = static_cast<std::uint32_t>(std::llround(seconds * 1000));
    return license_outcome(grade, graded_ms, medal == kNoMedal, seconds);
}

}  // namespace trov::race
