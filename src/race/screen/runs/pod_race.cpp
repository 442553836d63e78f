/*
 * Handles the player's side of a pod race: it words the zone's prompt, shows the introduction, and
 * turns the field's notes into messages and disqualification timers. take_notes() starts and
 * advances the timers; run_over() reads them to end the run and draw_notices() to pick the
 * notice's look, so both rely on take_notes() being called after each tick. A timer below zero
 * means that player is not disqualified. While a replay plays, these steps do nothing.
 */
#include "race/screen/runs/pod_race.h"

#include <cmath>

#include <SDL3/SDL_render.h>

#include "app/ui/ui.h"
#include "core/log/log.h"
#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "race/hud/data/hud_data.h"
#include "race/menus/overlays/vexlin_exam_message.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/world/view/view.h"

namespace trov::race_screen {
namespace {

/// The event kind of a pod race.
constexpr std::uint8_t kPodRaceKind = 5;
/// Frames the notice stays at full strength: the whole time, or half of it when confirmed.
constexpr int kNoticeFrames = 484;
// Counted on top of the fades at 60 frames a second: about 4 seconds, against about 8 for the full
// 484 frames.
constexpr int kConfirmedNoticeFrames = 242;
/// What the field asks the player to do in the zone: stop and sit, or go back to it.
constexpr std::int32_t kPodStopPrompt = 16;
constexpr std::int32_t kPodOverrunPrompt = 17;

// Rounds to the nearest frame instead of cutting off, so ticks that add up to 0.9999 s count as
// frame 60 and not 59.
int frames_of(double seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

race::EventDisplay::Message pod_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    return message;
}

SDL_Rect clip_of(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w),
            static_cast<int>(rect.h)};
}

}  // namespace

bool PodRace::is_pod_race(const PodRun& pods) {
    if (pods.launch.event_id.empty() || !pods.vfs) {
        return false;
    }
    const data::Event* event = pods.database.event(pods.launch.event_id);
    const std::size_t at = data::event_field::kLicenceKind;
    return event && event->record.size() > at && event->record[at] == kPodRaceKind &&
           pods.vfs->region().game == GameKind::vexlin;
}

std::int32_t PodRace::prompt(const PodRun& pods, int player) {
    if (!is_pod_race(pods) || pods.mode.replay_playing()) {
        return 0;
    }
    // A prompt set in the launch plan replaces the field's for either player, even when there is
    // no field.
    if (pods.launch.plan.pod_prompt != 0) {
        return pods.launch.plan.pod_prompt;
    }
    const race::RaceField* field = pods.run.active_field();
    return field ? field->car_message(player == 0 ? 1 : 2) : 0;
}

// With no prompt the HUD data stays untouched, and the stop prompt does not clear an alert, so
// hand in data that holds neither from before.
void PodRace::show_prompt(race::HudData& data, const PodRun& pods, int player) {
    switch (prompt(pods, player)) {
    case kPodStopPrompt:
        data.prompt = pods.text("RACEDISPLAY_PodSitDown", "Stop and pull your emergency brake");
        break;
    case kPodOverrunPrompt:
        data.prompt = pods.text("RACEDISPLAY_PodOverrun", "Return to STOP AREA");
        data.prompt_alert = true;
        break;
    default:
        break;
    }
}

void PodRace::show_intro(const PodRun& pods, LapEvents& lap_events, bool menu_up) {
    const RunMode& mode = pods.mode;
    if (intro_shown_ || pods.run.has_second() || mode.replay_playing() || mode.menu_backdrop() ||
        menu_up || mode.attract_demo() || !is_pod_race(pods)) {
        return;
    }
    // Set only after the conditions above have passed, so a call made while the menu is up does
    // not use up the intro and a later call can still tell it.
    intro_shown_ = true;
    race::EventDisplay& display = lap_events.display(0);
    display.after(pod_message(pods.text("RACEDISPLAY_PodRaceStart1",
                                        "When you reach the STOP AREA before the ramp...")),
                  2, 3);
    display.queue(pod_message(pods.text("RACEDISPLAY_PodRaceStart2",
                                        "...make sure you come to a complete stop, and")),
                  3);
    display.queue(pod_message(pods.text("RACEDISPLAY_PodRaceStart3",
                                        "pull the emergency brake to make your pod SIT.")),
                  3);
}

std::vector<std::string> PodRace::take_notes(const PodRun& pods, double t) {
    std::vector<std::string> messages;
    if (pods.mode.replay_playing()) {
        return messages;
    }
    const Run& run = pods.run;
    race::RaceField* field = run.active_field();
    if (field) {
        for (const race::RaceField::PodNote& note : field->take_pod_notes()) {
            const bool first = note.car == race::RaceField::kPlayer;
            // Notes of the field's other cars are dropped, and so are the second car's when no
            // second player drives.
            if (!first && !(note.car == race::RaceField::kSecond && run.has_second())) {
                continue;
            }
            const int player = first ? 0 : 1;
            if (note.disqualified) {
                double& timer = sit_timers_[static_cast<std::size_t>(player)];
                // Only the first disqualification starts the timer: -1 becomes 0, while a timer at
                // 2.5 keeps its count, so a repeated note cannot restart the notice.
                timer = timer < 0 ? 0 : timer;
            } else {
                messages.push_back(pods.text("RACEDISPLAY_PodSitDownOK", "SIT complete!"));
            }
            log_message(LogLevel::info, "Race: pod race, player %d: %s (t %.1f)", player + 1,
                        note.disqualified ? "disqualified" : "stop made", run.race_clock());
        }
    }
    // Runs after the notes, so a player disqualified in this call already counts this tick: with t
    // at 0.02 the timer goes from -1 to 0 and then to 0.02.
    for (double& timer : sit_timers_) {
        if (timer >= 0) {
            timer += t;
        }
    }
    return messages;
}

// A lone player's timer must outlast both fades plus the hold, which a confirm halves. With two
// players the run goes on until both are disqualified and both notices have reached their held
// state; confirm has no say there.
bool PodRace::disqualified(const Run& run, bool confirm) const {
    const double first = sit_timers_[0];
    if (run.has_second()) {
        const double second = sit_timers_[1];
        return first >= 0 && second >= 0 &&
               race::VexlinExamMessage::at(frames_of(first), true).held &&
               race::VexlinExamMessage::at(frames_of(second), true).held;
    }
    if (first < 0) {
        return false;
    }
    const int fades =
        race::VexlinExamMessage::fade_in_steps() + race::VexlinExamMessage::fade_out_steps();
    const int frames = frames_of(first);
    return frames >= fades + kNoticeFrames || (confirm && frames >= fades + kConfirmedNoticeFrames);
}

// Worked out afresh from the timers on each call and not latched, so a caller that asks again
// under the same conditions gets true and another log line.
bool PodRace::run_over(const PodRun& pods, bool confirm, bool exiting) const {
    if (pods.mode.replay_playing() || pods.mode.quick_menu_shown() || exiting ||
        !disqualified(pods.run, confirm)) {
        return false;
    }
    log_message(LogLevel::info, "Race: pod race over: disqualified (t %.1f)",
                pods.run.race_clock());
    return true;
}

// A player disqualified from a pod race sees the notice over their own view until it has faded.
void PodRace::draw_notices(Ui& ui, const PodRun& pods, text::GameFonts& fonts, bool split,
                           bool horizontal) const {
    if (pods.mode.replay_playing() || !pods.launch.plan.hud) {
        return;
    }
    const bool two_players = split;
    const SDL_FRect canvas{0, 0, ui.width, ui.height};
    // The half pixel absorbs float rounding, so a screen just as wide as the menu frame does not
    // count as wide.
    const bool wide = ui.width > menu_frame(ui.width, ui.height).w + 0.5F;
    const SplitLayout layout = split_layout(ui.width, ui.height, horizontal);
    for (int player = 0; player < (two_players ? 2 : 1); ++player) {
        const double timer = sit_timers_[static_cast<std::size_t>(player)];
        if (timer < 0) {
            continue;
        }
        const int frames = static_cast<int>(std::lround(timer * 60));
        const race::VexlinExamMessage::Look look = race::VexlinExamMessage::at(frames, two_players);
        const std::string text = pods.text("RACEDISPLAY_Disqualification", "FAIL");
        const SDL_FRect rect = two_players ? layout.huds[player] : canvas;
        if (two_players) {
            const SDL_Rect clip = clip_of(rect);
            // Keeps the notice out of the other player's view. The clip is renderer state, so it
            // is lifted after the draw; otherwise later drawing would be cut to this view too.
            SDL_SetRenderClipRect(ui.renderer, &clip);
        }
        race::VexlinExamMessage::draw(ui.renderer, fonts, look, text, rect, wide);
        if (two_players) {
            SDL_SetRenderClipRect(ui.renderer, nullptr);
        }
    }
}

}  // namespace trov::race_screen
