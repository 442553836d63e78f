#pragma once

#include <cstdint>
#include <vector>

namespace trov::race {

/// The state of a race, as far as its music cares.
struct MusicCues {
    enum class Mode : std::uint8_t {
        race,
        /// A race whose finish has music only when `finish_piece_on` is 1.
        optional_finish,
        /// No songs, and a piece for the place after the finish.
        placed,
        replay,
        no_songs,
    };

    /// When off, everything still plays, silently.
    bool music_on = true;
    bool menu_music_on = true;
    Mode mode = Mode::race;
    bool loud = false;
    /// There are songs to play.
    bool songs = true;
    bool paused = false;
    /// 1 or 2; anything else for a silent countdown.
    int start_piece = 2;
    bool counting_down = false;
    bool finished = false;
    int finish_piece_on = 0;
    bool special_finish = false;
    /// 0 for first; negative while not known.
    int place = -1;
    double since_finish = 0.0;
    /// 1 or 2 while that menu is shown over the race.
    std::uint8_t menu = 0;

    float song_level() const { return loud ? 0.7f : 0.5f; }
};

/// Background-music numbers.
namespace piece {
constexpr int kSecondStart = 18;
constexpr int kFinish = 19;
constexpr int kRaceSong = 20;
constexpr int kFirstMenu = 21;
constexpr int kSecondMenu = 22;
constexpr int kFirstStart = 27;
/// Followed by those for second place and for the rest.
constexpr int kFirstPlace = 29;
constexpr int kSpecialFinish = 32;
constexpr int kReplay = 34;
}  // namespace piece

struct MusicAction {
    enum class Kind : std::uint8_t { play, play_if_different, stop, pause, resume };

    Kind kind = Kind::play;
    int piece = -1;
    bool loop = false;
    float level = 1.0f;

    bool operator==(const MusicAction&) const = default;
};

/// Decides, frame by frame, what a race's music does next. It plays nothing itself.
class MusicDirector {
public:
    MusicDirector();

    /// `playing`: some music is sounding now. The list is valid until the next call.
    const std::vector<MusicAction>& decide(const MusicCues& cues, bool playing);
    /// The next decision takes its cues as those of a race that is just beginning.
    void restart() { started = false; }
    /// A race song is what should be heard now.
    bool wants_song(const MusicCues& cues) const;

private:
    using Actions = std::vector<MusicAction>;

    void take_stock(const MusicCues& cues);
    MusicAction change_menu(const MusicCues& cues);
    bool follow_countdown(const MusicCues& cues, Actions& actions);
    void follow_finish(const MusicCues& cues, Actions& actions);
    void fill_silence(const MusicCues& cues, Actions& actions);

    /// Filled over the last decision's.
    Actions decided;
    bool started = false;
    std::uint8_t menu_state = 0;
    bool was_paused = false;
    bool was_finished = false;
    bool was_counting = false;
    /// The start or the finish has the music, and songs must wait.
    bool holding = false;
    bool start_piece_on = false;
    bool replay_piece_on = false;
    bool place_piece_on = false;
};

/// Notices that one car has finished, and remembers it.
struct FinishCue {
    bool cue = false;

    bool update(const std::vector<bool>& finished, int car);

private:
    std::vector<bool> seen;
};

/// Turns a skip button into one skip at once and another every 0.3 s while it is held. Directions
/// are 1, -1, or 0 for none.
class SongSkipHold {
public:
    int update(int pressed, int held, double dt);

private:
    int direction = 0;
    double held_for = 0.0;
};

}  // namespace trov::race
