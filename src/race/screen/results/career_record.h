#pragma once

#include <cstdint>
#include <string>

#include "race/screen/results/run_result.h"

namespace trov::race_screen {

/// The career record list that a finished run goes into, and what it stores there.
struct CareerRecord {
    enum class List : std::uint8_t { none, licence, machine_test, course_time_trial, time_trial };

    List list = List::none;
    std::string code;  ///< The licence or machine test's event, the course, the time trial's code.
    double value = 0;  ///< Seconds, or km/h for a machine test measured at top speed.
    std::string car;   ///< The player's car, for a course time trial.
};

/// What else decides a run's record besides its result.
struct CareerRecordFacts {
    bool career_run = false;  ///< A menu launch that the request does not keep out of the career.
    bool stored_already = false;
    bool playback = false;  ///< A replay plays, or a demonstration behind the menus.
    std::string key;        ///< The run's records key.
    std::string course;
    std::string car;
    std::int32_t presented_medal = -1;  ///< The licence medal the result shows.
};

/// The record a run stores: a licence test's time when it won a medal, a machine test's value,
/// a time trial's best lap, or a free run's best lap on its course. None once the run stored its
/// record, for replays and demonstrations, and for runs outside the career.
CareerRecord career_record(const ResultFacts& result, const CareerRecordFacts& facts);

}  // namespace trov::race_screen
