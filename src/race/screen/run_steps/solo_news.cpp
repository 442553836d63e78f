/*
 * Spreads the news of a solo run over the parts it concerns. Each optional item acts only when
 * present, and the session's bests reach the run before any finish does.
 */
#include "race/screen/run_steps/solo_news.h"

#include "race/screen/race_parts.h"

namespace trov::race_screen {

namespace {

void take_lap_news(LapEvents& lap_events, const SoloNews& news) {
    if (news.qualify_notice) {
        lap_events.display(0).after(*news.qualify_notice, SoloNews::kQualifyDelay,
                                    SoloNews::kQualifySeconds);
    }
    if (news.new_best) {
        lap_events.mark_new_best();
    }
    // Presence decides, not the value, so a lap of 0 ms would still be counted.
    if (news.lap_done_ms) {
        lap_events.count_lap(*news.lap_done_ms);
    }
    // Messages are handed on unconditionally, after the notice, the new best and the lap.
    lap_events.add_messages(news.messages);
}

}  // namespace

void take_solo_news(RaceParts& parts, const SoloNews& news) {
    Run& run = parts.run;
    if (news.session_bests) {
        run.take_session_bests(*news.session_bests);
    }
    if (news.finish) {
        run.finish(*news.finish);
    }
    take_lap_news(parts.lap_events, news);
    if (news.start_signal) {
        parts.flying.ask_signal();
    }
    if (news.retry_locked) {
        parts.menus.pause.lock_retry();
    }
}

}  // namespace trov::race_screen
