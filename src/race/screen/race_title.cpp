// The race's title line: the course's caption, which fades in at the start of a run and of its
// replay.

#include <cctype>

#include "race/screen/race_screen.h"

namespace trov::race_screen {
namespace {

// Works on its own copy and changes only the bytes a to z, so digits, signs and the bytes of
// accented letters pass through as they are.
std::string upper_case(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

bool RaceScreen::long_title(float start_speed) const {
    if (start_speed > 0) {
        return false;
    }
    const race::RunKind kind = run_kind();
    if (kind == race::RunKind::time_trial || kind == race::RunKind::free_run ||
        kind == race::RunKind::free_session) {
        return false;
    }
    // An unscored run with no field gets the long title only when it was launched for an event.
    if (kind == race::RunKind::unscored && !run.field) {
        return !launch.event_id.empty();
    }
    return true;
}

void RaceScreen::start_hud_clocks(race::RunKind kind, float start_speed) {
    replay_mark = {};
    // An empty label or one that begins with '-' counts as no caption; the empty test must come
    // first, since front() needs a character.
    const bool titled = !course_label.empty() && course_label.front() != '-';
    if (kind != race::RunKind::time_trial && titled) {
        title_clock.start(long_title(start_speed));
    } else {
        title_clock = {};
    }
}

void RaceScreen::show_title(race::HudData& data) {
    const bool counting = data.countdown >= 0 || data.since_finish >= 0;
    // Zero already counts as counting, and only negative values mean neither is under way. A
    // replay or demonstration lets the title run on regardless.
    if (!mode.replay_playing && !mode.demo_playing && counting) {
        title_clock.running = false;
    }
    const float alpha = title_clock.alpha();
    if (alpha > 0 && !launch.split_screen) {
        data.title = upper_case(course_label);
        data.title_alpha = alpha;
    }
}

}  // namespace trov::race_screen
