#include "race/screen/sounds/music_feed.h"

#include <algorithm>

#include "app/app.h"
#include "audio/audio_engine.h"
#include "audio/library/music_library.h"
#include "audio/race_music/race_music.h"
#include "core/config/audio_keys.h"
#include "core/config/options_keys.h"
#include "input/bindings/action_bindings.h"
#include "input/input_manager.h"
#include "input/touch/touch_controls.h"

namespace trov::race_screen {
namespace {

std::int32_t song_direction(std::uint8_t bits) {
    if ((bits & pad_action_bit(PadAction::NextSong)) != 0) {
        return 1;
    }
    if ((bits & pad_action_bit(PadAction::PreviousSong)) != 0) {
        return -1;
    }
    return 0;
}

/// Player one's song button, else player two's.
void add_pad_buttons(const InputManager& input, SongButtons& buttons) {
    for (const InputPlayer& player : input.players) {
        if (buttons.pad_press == 0) {
            buttons.pad_press = song_direction(player.actions_pressed);
        }
        if (buttons.pad_hold == 0) {
            buttons.pad_hold = song_direction(player.actions_held);
        }
    }
}

/// The application's own song keys, which the touch controls show beside the race.
void add_song_keys(const TouchControls& keys, SongButtons& buttons) {
    buttons.next_pressed = keys.pressed(TouchAction::next_song);
    buttons.previous_pressed = keys.pressed(TouchAction::previous_song);
    buttons.next_held = keys.held(TouchAction::next_song);
    buttons.previous_held = keys.held(TouchAction::previous_song);
}

}  // namespace

void MusicFeed::music_cues(App& app, race::RaceMusic& music, MusicRun& run, bool stores_song) {
    if (!app.vfs || !app.audio) {
        return;
    }
    app.music_library->racing();
    run.has_songs = music.has_songs();
    music.cues(*app.audio, *app.vfs, race_screen::music_cues(run, finish_cue_));
    bool wrote = false;
    if (const std::optional<std::string_view> playlist = music.take_playlist_change()) {
        app.config.set(config::options::music_playlist, *playlist);
        wrote = true;
    }
    if (const std::optional<std::string_view> song = music.take_song_change();
        song && stores_song) {
        app.config.set(config::music::race_song, *song);
        wrote = true;
    }
    if (wrote) {
        app.save_config_soon();
    }
    // The player's own songs keep their place in the library's playlist from race to race.
    if (music.take_library_change()) {
        app.music_library->save_playlist();
    }
}

void MusicFeed::song_controls(App& app, race::RaceMusic& music, double dt, bool paused) {
    SongButtons buttons;
    if (app.input) {
        add_pad_buttons(*app.input, buttons);
    }
    add_song_keys(app.touch.controls, buttons);
    const SongSkip skip = song_skip_of(buttons);
    const int direction = song_skip_.update(skip.press, skip.hold, dt);
    if (direction != 0) {
        skip_song(app, music, direction, paused);
    }
}

void MusicFeed::skip_song(App& app, race::RaceMusic& music, int direction, bool paused) {
    if (!app.vfs || !app.audio) {
        return;
    }
    if (music.skip(*app.audio, *app.vfs, direction)) {
        song_time_ = paused ? 0 : kSongBoxSeconds;
    }
}

void MusicFeed::count_down(double dt) {
    song_time_ = std::max(song_time_ - dt, 0.0);
}

}  // namespace trov::race_screen
