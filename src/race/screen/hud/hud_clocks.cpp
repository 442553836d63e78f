/*
 * Times the course title and the replay mark. A start resets both and picks the title's length,
 * each tick moves them on, and each frame the title's text and opacity are copied into the HUD's
 * data while it is visible.
 */
#include "race/screen/hud/hud_clocks.h"

#include <string_view>

#include "race/hud/data/hud_data.h"
#include "race/screen/launch/run_mode.h"

namespace trov::race_screen {
namespace {

/// Into `title`, whose room is reused.
void copy_upper_case(std::string_view text, std::string& title) {
    title.assign(text);
    for (char& c : title) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

}  // namespace

bool HudClocks::long_title(const TitleFacts& facts) {
    if (facts.start_speed > 0) {
        return false;
    }
    const race::RunKind kind = facts.run_kind;
    if (kind == race::RunKind::time_trial || kind == race::RunKind::free_run ||
        kind == race::RunKind::free_session) {
        return false;
    }
    // An unscored run without a field has the long title only for an event; with a field it falls
    // through to the long one.
    if (kind == race::RunKind::unscored && !facts.has_field) {
        return facts.has_event;
    }
    return true;
}

void HudClocks::start(race::RunKind kind, const TitleFacts& facts) {
    replay_mark_ = {};
    // A label that begins with '-' gets no title. The empty test must come first, as `front` needs
    // a character.
    const bool titled = !facts.course_label.empty() && facts.course_label.front() != '-';
    if (kind != race::RunKind::time_trial && titled) {
        title_.start(long_title(facts));
    } else {
        title_ = {};
    }
}

void HudClocks::step() {
    title_.step();
    replay_mark_.step();
}

void HudClocks::show_title(race::HudData& data, const RunMode& mode, bool split_screen,
                           const std::string& course_label) {
    // Either clock counts from 0 up; a negative value means it is not running.
    const bool counting = data.countdown >= 0 || data.since_finish >= 0;
    if (!mode.replay_playing() && !mode.demo_playing() && counting) {
        title_.running = false;
    }
    const float alpha = title_.alpha();
    if (alpha > 0 && !split_screen) {
        copy_upper_case(course_label, data.title);
        data.title_alpha = alpha;
    }
}

}  // namespace trov::race_screen
