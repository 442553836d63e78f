#pragma once

namespace trov::race_screen {

struct RaceParts;
struct WatchedStep;

/// What a watched run's step changes before the screen starts the run again or plays: the run's
/// result is taken, the player's run set aside, the quick menu closed and the run's mode changed,
/// each where the step asks. Main thread only.
void begin_watched_step(RaceParts& parts, const WatchedStep& step);

/// What a watched run's step finishes once the run has started again or plays: the menu behind
/// the run comes back as it stood, then what the step's `then` names, from the menu, the cameras,
/// the HUD's title and the player's recording to the demonstration's start. Main thread only.
void settle_watched_step(RaceParts& parts, const WatchedStep& step);

}  // namespace trov::race_screen
