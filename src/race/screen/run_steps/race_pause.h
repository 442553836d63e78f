#pragma once

namespace trov {
class App;
}

namespace trov::race_screen {

class CaptureLayer;
struct RaceParts;

// The pause over a run, as the screen's sequences open it and leave it by its EXIT. Main thread
// only.

/// Opens the pause's menu over the run, which stands, and silences the race.
void open_pause(App& app, RaceParts& parts, const CaptureLayer& capture);

/// Opens the replay options over the pause, on the replay's settings, in the race's language.
void open_replay_options(App& app, RaceParts& parts);

/// The pause's EXIT: the run's finish where the run's rules count it as one, with its result, its
/// recording and its rank; else the exit's fade to the end of the run. `screen_app` is the
/// application that the screen was set up in.
void pause_exit(RaceParts& parts, const App* screen_app);

}  // namespace trov::race_screen
