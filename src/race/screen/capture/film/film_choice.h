#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "race/screen/capture/film/film_picture.h"

namespace trov::race_screen {

/// What of the run decides whether the Film picture may be offered and drawn.
struct FilmFacts {
    bool replay_playing = false;
    bool photo_allowed = false;
    bool two_player = false;
    bool menu_backdrop = false;
    bool camera_editor = false;
    bool demo_playing = false;
    bool attract_demo = false;
    bool demo_view = false;
    bool photo_mode = false;
    bool video_export = false;
    bool export_setup_open = false;
    bool race_view = false;
};

/// The pause menu may offer the replay picture: a plain replay that photos are allowed in.
bool film_place(bool available, const FilmFacts& facts);

/// What the screen carries out after a `sync`.
struct FilmSwitch {
    static constexpr int kFrameCap = 30;

    /// The picture turned on or off: the frame cap (`kFrameCap` or none), the hold on dynamic
    /// resolution and the display's 4:3 aspect follow it.
    std::optional<bool> turned;
    std::optional<int> msaa;       ///< The MSAA sample count to set.
    bool release_targets = false;  ///< The view's offscreen picture and focus levels.
};

/// The replay picture's choice and the Film picture while it is chosen: started from the
/// setting, changed by the pause menu, and turned on and off as the run allows. Main thread only.
class FilmChoice {
public:
    /// At race start; `available` when the GPU can accumulate in floating-point colour.
    void start(bool available, std::string_view setting);
    bool available() const { return available_; }
    /// Whether the picture is drawn now (as at the last `sync`).
    bool on() const { return on_; }
    /// Null for "Standard".
    FilmPicture* picture() const { return picture_.get(); }
    bool active(const FilmFacts& facts) const;
    std::string_view item_text() const;

    /// The pause menu's choice: 0 "448p", 1 "720p", anything else "off". The setting value to
    /// write and save, or none when the choice is the one in force. The caller then runs `sync`.
    std::optional<std::string> choose(int index);
    /// Once a frame before drawing, at `now_ns`. `msaa` is the sample count in force, for
    /// giving it back when the picture turns off.
    FilmSwitch sync(std::uint64_t now_ns, const FilmFacts& facts, int msaa, bool gpu);

private:
    std::unique_ptr<FilmPicture> picture_;
    bool available_ = false;
    bool on_ = false;
    int saved_msaa_ = 0;
    bool release_pending_ = false;
};

}  // namespace trov::race_screen
