#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screen.h"
#include "app/ui/input/xr_list.h"

namespace trov {

class AudioEngine;
class Vfs;

/// Plays the disc's soundtrack: its sequenced tunes (or the player's files that stand in for them)
/// and the streams of "bgm/ads.inf", one after another, with the music volume and the reverb at
/// hand. Main thread only.
class JukeboxScreen : public Screen {
public:
    struct Track {
        std::string title;
        std::string artist;
        std::string file;       ///< The stream in "bgm/"; empty for a sequenced tune.
        int sequence = -1;      ///< The tune's number; -1 for a stream.
        bool replaced = false;  ///< A file of the player's stands in for the tune.
    };

    /// Every tune, then every stream the disc has. `message` says why there are none.
    static std::vector<Track> build_tracks(AudioEngine& audio, const Vfs& vfs,
                                           std::string& message);

    void update(App& app, double dt) override;
    void render(App& app, Ui& ui) override;
    void on_event(App& app, const SDL_Event& event) override;
    bool touch_top_row() const override { return false; }

private:
    void play(App& app, int row);
    void take_pointer(App& app);
    void switch_reverb(App& app);
    void draw_rows(App& app, Ui& ui);
    void draw_progress(App& app, Ui& ui);

    std::vector<Track> tracks;
    std::string message;
    bool loaded = false;
    int cursor = 0;
    int playing = -1;
    XrList list;
};

std::unique_ptr<Screen> make_jukebox_screen();

}  // namespace trov
