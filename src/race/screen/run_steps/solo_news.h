#pragma once

namespace trov::race_screen {

struct RaceParts;
struct SoloNews;

/// Carries out what a solo run's step or its ranking handed back: the run keeps its session's
/// bests and ends where the news says so, the lap events take the messages, the warm-up notice,
/// a new best and a counted lap, the flying start its signal and the pause the lock on its retry.
/// Main thread only.
void take_solo_news(RaceParts& parts, const SoloNews& news);

}  // namespace trov::race_screen
