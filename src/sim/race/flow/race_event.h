#pragma once

#include <cstdint>

#include "core/ee/float.h"

namespace trov::sim::exact {

/// Something that happened in a step, for the HUD and the race field. Unused fields are 0.
struct RaceEvent {
    enum class Kind : std::int32_t {
        run_on_over = 1,
        countdown_started = 2,
        run_started = 4,
        finished = 5,
        timer_over = 7,
        licence_failed = 9,
        left_course = 10,  ///< Which ends a time trial.
        lap = 11,
        sector = 12,
        logger_mark = 13,
        time = 14,         ///< Of a lap or a sector, in `value`.
        difference = 15,   ///< To the record or to the leader, in `value`.
        laps_behind = 16,  ///< In `value`.
        top_speed = 17,
        notice = 18,  ///< `value` is a Notice.
        new_record = 19,
        start_signal = 20,  ///< `car` holds which.
        lap_refused = 267,  ///< The pod did not stop in the zone.
    };

    enum Notice : std::int32_t {
        kEnteredPits = 1,
        kUnderRecord = 2,
        kRunBegins = 3,
        kLeftPits = 6,
        kStopMade = 7,
    };

    /// The channel of events that are displayed for a while.
    static constexpr std::int32_t kTimed = 2;

    Kind kind{};
    std::int32_t car = 0;
    std::int32_t channel = 0;
    std::int32_t lap = 0;
    std::int32_t sector = 0;
    std::int32_t value = 0;
    ee::F speed;

    static RaceEvent timed(Kind kind, int car, std::int32_t value = 0) {
        return {.kind = kind, .car = car, .channel = kTimed, .value = value};
    }
};

/// The event packed as the game hands it to its display, and which bits of that word count.
std::uint32_t display_word(const RaceEvent& event);
std::uint32_t display_bits(RaceEvent::Kind kind);

}  // namespace trov::sim::exact
