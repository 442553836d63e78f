#pragma once

#include <optional>

#include "app/ui/ui.h"
#include "audio/race_music/music_director.h"
#include "race/screen/sounds/music_cues.h"

namespace trov {
class App;
}

namespace trov::race {
class RaceMusic;
}

namespace trov::race_screen {

/// Keeps the race music in step with the run, from the race screen's frames: the cues, the song
/// buttons and the choices the music reports back, which go into the configuration. The race
/// screen owns one beside its `race::RaceMusic`. Main thread only.
class MusicFeed {
public:
    /// Once a drawn frame of a running race, which tells it whether the music has songs.
    /// `stores_song` is false during demonstrations, which never store a song choice.
    void music_cues(App& app, race::RaceMusic& music, MusicRun& run, bool stores_song);
    /// Right after `music_cues`: the pads' song buttons skip, and repeat while held.
    void song_controls(App& app, race::RaceMusic& music, double dt, bool paused);
    /// Skips by `direction` (1 next, -1 previous) and shows the song's box unless paused.
    void skip_song(App& app, race::RaceMusic& music, int direction, bool paused);
    /// Counts the song box down with the frame.
    void count_down(double dt);

    /// Where the now-playing box was drawn this frame, with its skip hints; none where it was
    /// not drawn.
    void place_song_box(std::optional<UiRect> box) { song_box_ = box; }
    /// The now-playing box as it was last drawn, whose halves skip songs when tapped; none
    /// otherwise.
    const std::optional<UiRect>& song_box() const { return song_box_; }
    /// The now-playing box has time left to show.
    bool song_showing() const { return song_time_ > 0; }

    static constexpr double kSongBoxSeconds = 4.0;

private:
    race::FinishCue finish_cue_;
    race::SongSkipHold song_skip_;
    /// Seconds left of the now-playing box.
    double song_time_ = 0;
    std::optional<UiRect> song_box_;
};

}  // namespace trov::race_screen
