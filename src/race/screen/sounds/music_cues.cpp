/*
 * Translates a snapshot of the run into the cues that the race music takes each frame.
 * `music_cues` sets the switches, classes the run, works out its start and finish, and lets a
 * watched licence test replace the finish at the end. Separate helpers read the finished cars from
 * a field's standings, judge how a demonstration ended, and merge the song buttons of pads and
 * keys.
 */
#include "race/screen/sounds/music_cues.h"

#include <algorithm>
#include <cmath>

#include "sim/event/license.h"
#include "sim/field/race_field.h"
#include "sim/race/exact_race.h"

namespace trov::race_screen {
namespace {

using Mode = race::MusicCues::Mode;

/// A rolling start is still under way for its first five seconds of race time.
constexpr long kRollingStartTicks = 300;

bool run_watched(const MusicRun& run) {
    return run.replay_playing || run.demo_playing || run.attract_demo;
}

bool not_started(const MusicRun& run) {
    if (run.has_field) {
        // With a field, its clock alone decides. Rounding to sixtieths makes a rolling start wait
        // at 4.98 s (299) and be under way at 4.995 s (300).
        return run.field_race_time < 0 ||
               (run.rolling_start && std::lround(run.field_race_time * 60) < kRollingStartTicks);
    }
    if (run.countdown > 0) {
        return true;
    }
    if (!run.event_race && run.event_start_kind == 3 && run.event_start_speed > 0 &&
        run.has_track) {
        // Such a start waits for the lap to begin, but a demonstration counts as started at once.
        return !(run.lap_started || run.demo_playing || run.attract_demo);
    }
    return false;
}

bool licence_without_medal(const MusicRun& run) {
    if (run.licence_style) {
        return true;
    }
    if (!run.licence || run.licence_state == 0) {
        return false;
    }
    // Medal 0 is a medal, since -1 stands for none. A failed test, state 2, has none whatever
    // `prize_medal` holds.
    return !(run.licence_state == 1 && run.prize_medal >= 0);
}

/// The music plays each class of run by its own rules: the classes line up with its modes.
Mode mode_of(MusicRunClass kind) {
    // The cast below carries the bare number across, so reordering either enumeration would
    // silently pick another class's rules; these checks stop the build instead for the classes
    // they name.
    static_assert(static_cast<int>(MusicRunClass::split_race) ==
                  static_cast<int>(Mode::optional_finish));
    static_assert(static_cast<int>(MusicRunClass::licence) == static_cast<int>(Mode::placed));
    static_assert(static_cast<int>(MusicRunClass::demonstration) == static_cast<int>(Mode::replay));
    static_assert(static_cast<int>(MusicRunClass::watched_licence) ==
                  static_cast<int>(Mode::no_songs));
    return static_cast<Mode>(kind);
}

std::uint8_t menu_cue(const MusicRun& run) {
    if (!run.quick_menu_open) {
        return 0;
    }
    // A run with neither field nor split screen gives 1, as does a licence test; other runs give 1
    // only with `go_timing` or `prerace_mode`, else 2.
    const bool first = !run.has_field && !run.split_screen ? true
                       : run.licence                       ? true
                                                           : run.go_timing;
    return first || run.prerace_mode ? 1 : 2;
}

}  // namespace

MusicRunClass music_run_class(const MusicRun& run) {
    // Tested first, because a licence test's demonstration would also match the next case.
    if (run.licence && !run.attract_demo && (run.replay_playing || run.demo_playing)) {
        return MusicRunClass::watched_licence;
    }
    // A career preview's attract run is not a demonstration unless `demo_playing` is set, and
    // falls through to the classes of a driven run.
    if (run.demo_playing || (run.attract_demo && !run.career_preview)) {
        return MusicRunClass::demonstration;
    }
    if (run.licence) {
        return MusicRunClass::licence;
    }
    return run.split_screen ? MusicRunClass::split_race : MusicRunClass::race;
}

void cars_finished(const race::RaceField& field, std::vector<bool>& finished) {
    const std::int32_t opponents = field.opponents().count();
    // Standings number the player -1 and opponents from 0, so each car sits one slot higher:
    // opponent 2 is at index 3. A car absent from the standings stays unfinished.
    finished.assign(static_cast<std::size_t>(std::max(opponents, 0)) + 1, false);
    for (const race::RaceField::Standing& standing : field.standings()) {
        if (standing.car >= -1 && standing.car < opponents) {
            finished[static_cast<std::size_t>(standing.car + 1)] = standing.finished;
        }
    }
}

WatchedLicenceEnd watched_licence_end(const sim::exact::ExactRace* race) {
    WatchedLicenceEnd end;
    if (race == nullptr || race->cars.empty() || race->cars.front().finished == 0) {
        return end;
    }
    end.done = true;
    if (sim::exact::is_licence(race->mode)) {
        const race::LicenseRun outcome =
            race::license_outcome(race->flow.result_grade, race->flow.result_time, true, -1.0);
        // Set only in a licence mode; another finished demonstration is done with `no_medal` still
        // false.
        end.no_medal = outcome.state != race::LicenseRun::State::finished || outcome.medal < 0;
    }
    return end;
}

race::MusicCues music_cues(const MusicRun& run, race::FinishCue& finish_cue) {
    race::MusicCues cues;
    const bool watched = run_watched(run);
    bool watched_flag = run.career_preview;
    if (watched) {
        cues.music_on = run.preset_music && (run.replay_music || run.replay_mode == 1);
        watched_flag = run.replay_playing || run.career_preview;
    } else {
        cues.music_on = run.race_bgm;
    }
    cues.menu_music_on = run.menu_bgm;
    const MusicRunClass kind = music_run_class(run);
    cues.mode = mode_of(kind);
    // Songs play louder while the run is only watched: a replay, or a career preview.
    cues.loud = watched_flag;
    cues.songs = run.has_songs;
    cues.paused = run.paused;
    cues.start_piece = run.has_field ? run.field_start_kind : run.event_start_kind;
    cues.counting_down = not_started(run);

    cues.finished = run.finished || run.second_finished;
    // In this replay the followed car's finish replaces the run's own flags instead of adding to
    // them.
    if (run.replay_playing && run.has_field && !run.split_screen) {
        cues.finished = finish_cue.update(run.cars_finished, run.followed);
    }
    cues.finish_piece_on = 1;
    cues.special_finish = licence_without_medal(run);
    // A disqualification counts as a finish even while the run goes on; 0 is already a running
    // clock.
    if (!run.split_screen && run.pod_timer >= 0 && !run.replay_playing) {
        cues.special_finish = cues.finished = true;
    }
    cues.place = run.licence ? run.prize_medal : -1;

    // This must follow the general rules above, as it overwrites both `finished` and
    // `special_finish`.
    if (kind == MusicRunClass::watched_licence) {
        const WatchedLicenceEnd end =
            watched_licence_end(run.demo_playing ? run.demo_race : nullptr);
        // A replay with a known end time also finishes once its clock gets there, since no
        // demonstration's race may be playing to tell it. An end time of 0 is known; -1 is not.
        if (run.replay_playing && run.licence_end_time >= 0) {
            cues.finished = end.done || run.race_clock >= run.licence_end_time;
        } else {
            cues.finished = end.done;
        }
        cues.special_finish = end.done ? end.no_medal : run.licence_fail_shown;
    }
    cues.since_finish = run.after_finish_time;
    cues.menu = menu_cue(run);
    return cues;
}

SongSkip song_skip_of(const SongButtons& buttons) {
    SongSkip skip;
    // A key's press beats the pads', and next beats previous when both are pressed.
    skip.press = buttons.next_pressed ? 1 : buttons.previous_pressed ? -1 : buttons.pad_press;
    const std::int32_t h = buttons.pad_hold;
    if (skip.press != 0) {
        skip.hold = skip.press;
    } else if (buttons.next_held) {
        // For holds the pads win instead: with the next key held, a pad's -1 gives -1, and 0 or 1
        // gives 1.
        skip.hold = h == -1 ? -1 : 1;
    } else if (buttons.previous_held) {
        skip.hold = h != 0 ? h : -1;
    } else {
        skip.hold = h;
    }
    return skip;
}

}  // namespace trov::race_screen
