/*
 * Runs the rules of a pod race on the player's side: the prompt, the opening notices and the end
 * of the run after a disqualification. take_pod_notes drains the field's notes into messages or
 * into pod_sit_timers, and check_pod_end later reads those timers through pod_disqualified to
 * leave the race. A negative timer means that player is not disqualified; from 0 up it counts
 * seconds since the disqualification. While a replay plays, prompts, intro, notes and the end
 * check are all off.
 */
#include <cmath>

#include "app/app.h"
#include "core/log.h"
#include "disc/vfs.h"
#include "race/menus/overlays/vexlin_exam_message.h"
#include "race/screen/race_screen.h"

// The Vexlin edition's pod races: every car must stop in a zone once a lap and sit down, and a
// player who misses it is disqualified.

namespace trov::race_screen {
namespace {

/// The event kind of a pod race.
constexpr std::uint8_t kPodRaceKind = 5;
/// Frames the notice stays at full strength: the whole time, or half of it when confirmed.
constexpr int kNoticeFrames = 484;
// At the 60 frames a second of frames_of, 484 frames last about 8.1 seconds and these 242 about 4.
constexpr int kConfirmedNoticeFrames = 242;
/// What the field asks the player to do in the zone: stop and sit, or go back to it.
constexpr std::int32_t kPodStopPrompt = 16;
constexpr std::int32_t kPodOverrunPrompt = 17;

int frames_of(double seconds) {
    return static_cast<int>(std::lround(seconds * 60));
}

race::EventDisplay::Message pod_message(std::string text) {
    race::EventDisplay::Message message;
    message.text = std::move(text);
    return message;
}

}  // namespace

// The first test also guards the file system pointer that the last one follows, and the record's
// length is checked before its byte is read, so an unknown event or a short record gives false.
bool RaceScreen::pod_race() const {
    if (launch.event_id.empty() || !app_ || !app_->vfs) {
        return false;
    }
    const data::Event* event = database.event(launch.event_id);
    const std::size_t at = data::event_field::kLicenceKind;
    return event && event->record.size() > at && event->record[at] == kPodRaceKind &&
           app_->vfs->region().game == GameKind::vexlin;
}

std::int32_t RaceScreen::pod_prompt(int player) const {
    if (!pod_race() || mode.replay_playing) {
        return 0;
    }
    // A preset other than 0 replaces the field's message, but only in a pod race outside a replay,
    // as the test above comes first.
    if (launch.preset.pod_prompt != 0) {
        return launch.preset.pod_prompt;
    }
    const race::RaceField* field = run.active_field();
    return field ? field->car_message(player == 0 ? 1 : 2) : 0;
}

// Writes only for the two known codes; with any other, 0 included, the prompt already in the data
// stays.
void RaceScreen::show_pod_prompt(race::HudData& data, int player) {
    switch (pod_prompt(player)) {
    case kPodStopPrompt:
        data.prompt =
            race_text("RACEDISPLAY_PodSitDown", "Stop and pull your emergency brake", true);
        break;
    case kPodOverrunPrompt:
        data.prompt = race_text("RACEDISPLAY_PodOverrun", "Return to STOP AREA", true);
        data.prompt_alert = true;
        break;
    default:
        break;
    }
}

void RaceScreen::show_pod_intro() {
    if (pod_intro_shown || run.has_second() || mode.replay_playing || mode.menu_backdrop ||
        mode.quick_menu_open || mode.attract_demo || !pod_race()) {
        return;
    }
    // Set only once every condition holds, so a call made while the quick menu is open does not
    // use up the intro.
    pod_intro_shown = true;
    race::EventDisplay& display = lap_events.event_displays[0];
    // The three messages form one sentence, so their order matters.
    display.after(pod_message(race_text("RACEDISPLAY_PodRaceStart1",
                                        "When you reach the STOP AREA before the ramp...", true)),
                  2, 3);
    display.queue(pod_message(race_text("RACEDISPLAY_PodRaceStart2",
                                        "...make sure you come to a complete stop, and", true)),
                  3);
    display.queue(pod_message(race_text("RACEDISPLAY_PodRaceStart3",
                                        "pull the emergency brake to make your pod SIT.", true)),
                  3);
}

// Notes come before the timers, so a timer started in this call already gains t: from -1 to 0,
// then to 0.017 for a sixtieth of a second. Running timers advance even without a field.
void RaceScreen::take_pod_notes(double t) {
    if (mode.replay_playing) {
        return;
    }
    race::RaceField* field = run.active_field();
    if (field) {
        for (const race::RaceField::PodNote& note : field->take_pod_notes()) {
            take_pod_note(note);
        }
    }
    for (double& timer : pod_sit_timers) {
        if (timer >= 0) {
            timer += t;
        }
    }
}

void RaceScreen::take_pod_note(const race::RaceField::PodNote& note) {
    const bool first = note.car == race::RaceField::kPlayer;
    // Notes of other cars are dropped without a message or a log line.
    if (!first && !(note.car == race::RaceField::kSecond && run.has_second())) {
        return;
    }
    const int player = first ? 0 : 1;
    if (note.disqualified) {
        double& timer = pod_sit_timers[static_cast<std::size_t>(player)];
        // Only the first disqualification starts the clock: -1 becomes 0, while a timer at 2.5
        // keeps its time, so a repeated note cannot prolong the notice.
        timer = timer < 0 ? 0 : timer;
    } else {
        race_messages.push_back(race_text("RACEDISPLAY_PodSitDownOK", "SIT complete!", true));
    }
    log_message(LogLevel::info, "Race: pod race, player %d: %s (t %.1f)", player + 1,
                note.disqualified ? "disqualified" : "stop made", run.race_clock);
}

// True once the notice has been up long enough, not at the disqualification itself. With two
// players both must be out with their notices held, and confirm is not read.
bool RaceScreen::pod_disqualified(bool confirm) const {
    const double first = pod_sit_timers[0];
    if (run.has_second()) {
        const double second = pod_sit_timers[1];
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
    // If the fades took 30 frames together, the run would end at frame 514, or from frame 272 with
    // confirm. An earlier confirm is not remembered here.
    return frames >= fades + kNoticeFrames || (confirm && frames >= fades + kConfirmedNoticeFrames);
}

void RaceScreen::check_pod_end(bool confirm) {
    // The countdown test keeps a later call from beginning the exit again once it is under way.
    if (mode.replay_playing || mode.quick_menu_shown || exit_countdown >= 0 ||
        !pod_disqualified(confirm)) {
        return;
    }
    log_message(LogLevel::info, "Race: pod race over: disqualified (t %.1f)", run.race_clock);
    begin_exit_transition(ExitThen::run_end);
}

}  // namespace trov::race_screen
