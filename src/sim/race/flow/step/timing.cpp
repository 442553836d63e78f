/*
 * Sends out lap and sector times and keeps them as bests and records, then lists cars at each
 * sector's end to show the gaps between them. lap_time and sector_time share the entry's sectors:
 * sector_time fills them during the lap, and a best lap copies them. The gaps take two steps:
 * race_mode_sector_order collects crossings in a list for each sector, and race_mode_display later
 * shows what is new in it.
 */
#include "sim/race/flow/step/timing.h"

#include <algorithm>

#include "sim/course/course_query.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// Limits what is displayed; the records receive the time as it was measured.
constexpr std::uint32_t kLargestShownTime = 0x0FFFFFFF;

bool improves(std::uint32_t time, std::uint32_t best) {
    // A tie does not improve on a best, so the earlier lap and its sectors stay.
    return best == kNoTime || time < best;
}

/// The Japanese release displays no time here.
void show_time(FlowStep& step, int index, std::uint32_t time, Program variant) {
    if (variant != Program::ntsc_j) {
        step.emit_timed(Kind::time, index, std::min(time, kLargestShownTime));
    }
}

void keep_clean_lap(RaceFlow& flow, EntryRecords& entry, std::uint32_t time, bool locked) {
    if (!locked && improves(time, entry.best_record)) {
        entry.best_record = std::min(time, kNoTime);
    }
    // Set for slower laps too. After laps of 92000, 90500 and 91000, last_lap is 91000 and
    // best_lap_time 90500.
    entry.last_lap = time;
    if (improves(time, entry.best_lap_time)) {
        // The sectors must still be those of the lap just completed, so this has to run before the
        // next lap's first sector is stored.
        entry.best_sectors = entry.sectors;
        entry.best_lap_time = time;
    }
    if (!locked && improves(time, flow.record_lap)) {
        flow.record_sectors = entry.sectors;
        flow.record_lap = time;
    }
}

bool shows_gaps(Conductor mode) {
    return mode == Conductor::single_player || is_battle(mode);
}

/// Cars that cross within one tick arrive here in running order, not in order of time.
void insert_crossing(SectorOrder& list, int index, std::uint32_t race_time) {
    int place = list.crossed++;
    // Sorts the newcomer in by time, but not past places already shown. With times 100 and 140 and
    // one place shown, 120 goes between them; with both shown, it goes third. Equal times keep
    // their order of arrival. The caller makes sure that there is room for one more.
    for (; place > list.shown && list.times[place - 1] > race_time; --place) {
        list.times[place] = list.times[place - 1];
        list.cars[place] = list.cars[place - 1];
    }
    list.times[place] = race_time;
    list.cars[place] = static_cast<std::uint8_t>(index);
}

void show_gaps(FlowStep& step, SectorOrder& list) {
    // The first car has no gap until a second is listed, so the loop starts at place 1 and then
    // gives both theirs. For times 100 and 120 the second car gets 20 and the first -20, as an
    // unsigned value that wraps.
    for (int place = std::max<int>(list.shown, 1); place < list.crossed; ++place) {
        step.emit_timed(Kind::difference, list.cars[place], list.times[place] - list.times[0]);
        if (place == 1) {
            step.emit_timed(Kind::difference, list.cars[0], list.times[0] - list.times[1]);
        }
    }
    list.shown = list.crossed;
}

}  // namespace

void lap_time(FlowStep& step, int index, int lap, std::uint32_t time) {
    Car& car = step.cars[index];
    const Program variant = step.follows(Rule::lap_time);
    // Done before the checks below, so it also happens for a ghost or a car whose records are
    // locked.
    keep_best_lap(car, time);
    if (variant == Program::pal && car.ghost) {
        return;
    }
    step.events.push_back({Kind::lap, index, RaceEvent::kTimed, lap});
    show_time(step, index, time, variant);

    const bool locked = records_locked(car, step.inputs);
    // In the Japanese release a locked car goes on from here: its last and best laps are kept,
    // while add_lap and the records stay closed to it.
    if (locked && variant != Program::ntsc_j) {
        return;
    }
    EntryRecords& entry = step.flow.entry(index);
    if (!locked) {
        entry.add_lap(time);
    }
    if (!car.course_out) {
        keep_clean_lap(step.flow, entry, time, locked);
    }
}

void sector_time(FlowStep& step, int index, int lap, int sector, std::uint32_t time) {
    const Car& car = step.cars[index];
    const Program variant = step.follows(Rule::sector_time);
    if (variant == Program::pal && car.ghost) {
        return;
    }
    step.events.push_back({Kind::sector, index, RaceEvent::kTimed, lap, sector});
    show_time(step, index, time, variant);
    // A car that has left the course still has its sector announced, but the time is not stored.
    if (!car.course_out && (variant == Program::ntsc_j || !records_locked(car, step.inputs))) {
        step.flow.entry(index).sector_slot(sector) = time;
    }
}

void race_mode_sector(FlowStep& step, int index, int laps, int sector, std::uint32_t time) {
    const RaceFlowInputs& in = step.inputs;
    const bool clean = !step.cars[index].course_out;
    // Guards the index into record_sectors.
    const bool has_record = sector < kMaxSectors;
    switch (step.mode()) {
    case Conductor::time_trial:
    case Conductor::free_run:
        if (clean && has_record &&
            (step.player_drives() || step.follows(Rule::sector_difference) == Program::ntsc_j)) {
            show_difference(step, index, time, step.flow.record_sectors[sector]);
        }
        [[fallthrough]];
    case Conductor::single_player:
    case Conductor::battle_split:
    case Conductor::battle_ilink:
        sector_time(step, index, laps - 1, sector, time);
        break;
    case Conductor::licence:
    case Conductor::licence_pace_car:
        // Numbers the sectors through the whole run: with 3 a lap, the first sector of lap 2
        // becomes 0 + 1 * 3 = 3.
        sector += (laps - 1) * sector_count(step.mode(), in.config_laps, *in.course);
        sector_time(step, index, 1, sector, time);
        break;
    case Conductor::machine_test:
        if (!in.unjudged) {
            sector_time(step, index, laps, sector, time);
        }
        break;
    case Conductor::free_practice:
        if (clean && has_record) {
            show_difference(step, index, time, step.flow.record_sectors[sector]);
        }
        // Past kMaxSectors, just a car that has left the course gets through, and for that one
        // sector_time stores nothing.
        if (!clean || has_record) {
            sector_time(step, index, laps, sector, time);
        }
        break;
    }
}

void show_difference(FlowStep& step, int index, std::uint32_t time, std::uint32_t record) {
    if (record != kNoTime) {
        // A time under the record wraps below zero as an unsigned value: 89500 against 90000
        // stands for -500.
        step.emit_timed(Kind::difference, index, time - record);
    }
}

void new_record(FlowStep& step, int index, std::uint32_t time) {
    if (index != 0 || step.inputs.unjudged || !step.player_drives() || time == kNoTime ||
        step.inputs.logger_run) {
        return;
    }
    // In the PAL release a lap must beat the record; elsewhere equalling it is enough. This
    // function compares without storing, so it has to be called before lap_time lowers record_lap.
    const bool ties_count = step.follows(Rule::lap_record) != Program::pal;
    if (time < step.flow.record_lap || (ties_count && time == step.flow.record_lap)) {
        step.flow.record_flag = 1;
        if (step.flow.result_grade != kGradeFailed) {
            step.emit(Kind::new_record, 0);
        }
    }
}

void race_mode_sector_order(FlowStep& step, int index, int lap, int sector,
                            std::uint32_t race_time) {
    if (!shows_gaps(step.mode()) || sector >= kMaxSectors) {
        return;
    }
    SectorOrder& list = step.flow.sector_order[sector];
    // A car on an earlier lap than the list's is told how far back it is and is not listed: on lap
    // 3 when the list is at lap 5, it is 2 behind.
    if (lap < list.lead_lap) {
        step.emit_timed(Kind::laps_behind, index, list.lead_lap - lap);
        return;
    }
    if (lap > list.lead_lap) {
        list.lead_lap = static_cast<std::int16_t>(lap);
        // The first car to arrive on a new lap empties the list, including places not yet shown.
        list.crossed = list.shown = 0;
    }
    // Once the list is full, later cars are left out without an event.
    if (list.crossed < SectorOrder::kListed) {
        insert_crossing(list, index, race_time);
    }
}

void race_mode_display(FlowStep& step) {
    if (!shows_gaps(step.mode())) {
        return;
    }
    for (int sector = 0; sector < std::min(step.inputs.course->sectors(), kMaxSectors); ++sector) {
        show_gaps(step, step.flow.sector_order[sector]);
    }
}

}  // namespace trov::sim::exact
