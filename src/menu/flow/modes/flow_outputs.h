#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/flow/game_request.h"

namespace trov::menu::flow {

class FlowCore;

/// What the host is to preview: a disc race track by its index, or a file. Track -1 with no
/// path stops the preview.
struct PreviewRequest {
    int track = -1;
    std::string path;
};

/// What the game flow has for its host after each tick: the menu sounds, the log lines, the game
/// it asks for, the transition, the music and background movie to change to, the language chosen,
/// the settings to open and the song to preview. The flow and its modes put them in; the host
/// takes each, which empties it. Owned by the flow, and handed its core for the open page's own
/// sounds. Main thread only.
class FlowOutputs {
public:
    explicit FlowOutputs(FlowCore& core) : core_(core) {}

    // For the host.

    /// The flow's sounds, then the open page's.
    std::vector<std::string> take_sounds();
    std::optional<std::string> take_music();  ///< Empty text: stop the menu music.
    std::optional<std::string> take_movie();  ///< Empty text: stop the background movie.
    std::uint16_t take_transition();          ///< Bit 0x100: start a transition of the low byte.
    std::vector<std::string> take_log();
    std::optional<GameRequest> take_request();
    /// The language chosen on the language page, once.
    std::optional<std::string> take_language_request();
    /// Whether the host is to open its settings on the controls, once.
    bool take_open_settings();
    /// What the music list wants previewed, once.
    std::optional<PreviewRequest> take_preview();

    // For the flow.

    void sound(std::string name) { sounds_.push_back(std::move(name)); }
    void log(const std::string& line) { log_lines_.push_back(line); }
    void start_transition();
    /// The game that the host is to start, once the menus have gone.
    void hand_over(std::optional<GameRequest> request);
    /// A page's music: asked for when it differs from what plays.
    void play_music(std::string music);
    /// The music and the movie stop, as a game starts.
    void stop_music_and_movie();
    /// The music that a game's presentation started stops with it.
    void stop_game_music();
    /// A background movie: asked for when it differs from what shows.
    void show_movie(std::string path);
    const std::string& movie() const { return movie_; }
    void request_language(std::string code) { language_request_ = std::move(code); }
    void open_settings() { open_settings_ = true; }
    void preview(PreviewRequest request) { preview_request_ = std::move(request); }

private:
    FlowCore& core_;
    std::vector<std::string> sounds_;
    std::vector<std::string> log_lines_;
    std::optional<GameRequest> request_;
    std::uint16_t transition_ = 0;
    std::string music_ = "-";
    std::optional<std::string> music_request_;
    std::string movie_;
    std::optional<std::string> movie_request_;
    std::optional<std::string> language_request_;
    bool open_settings_ = false;
    std::optional<PreviewRequest> preview_request_;
};

}  // namespace trov::menu::flow
