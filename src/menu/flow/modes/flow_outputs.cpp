/*
 * Holds what the flow wants from its host until the host takes it. Sounds and log lines queue up,
 * while each other request has a single slot in which a newer one replaces one not yet taken.
 * Music and movie also remember the last name asked for, apart from the pending request, so that
 * repeating a name asks for nothing new.
 */
#include "menu/flow/modes/flow_outputs.h"

#include <utility>

#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/modes/flow_core.h"

namespace trov::menu::flow {
namespace {

constexpr std::uint16_t kTransitionStart = 0x100;

}  // namespace

std::vector<std::string> FlowOutputs::take_sounds() {
    std::vector<std::string> sounds = std::exchange(sounds_, {});
    // With no page open there is no controller, and only the flow's own sounds are returned.
    if (MenuController* controller = core_.controller()) {
        for (std::string& sound : controller->outbox().take_sounds()) {
            sounds.push_back(std::move(sound));
        }
    }
    return sounds;
}

std::optional<std::string> FlowOutputs::take_music() {
    return std::exchange(music_request_, std::nullopt);
}

std::optional<std::string> FlowOutputs::take_movie() {
    return std::exchange(movie_request_, std::nullopt);
}

std::uint16_t FlowOutputs::take_transition() {
    const std::uint16_t transition = transition_;
    // Only the start bit is cleared, so one start is reported once while the low byte stays.
    transition_ &= ~kTransitionStart;
    return transition;
}

std::vector<std::string> FlowOutputs::take_log() {
    return std::exchange(log_lines_, {});
}

std::optional<GameRequest> FlowOutputs::take_request() {
    return std::exchange(request_, std::nullopt);
}

std::optional<std::string> FlowOutputs::take_language_request() {
    return std::exchange(language_request_, std::nullopt);
}

bool FlowOutputs::take_open_settings() {
    return std::exchange(open_settings_, false);
}

std::optional<PreviewRequest> FlowOutputs::take_preview() {
    return std::exchange(preview_request_, std::nullopt);
}

void FlowOutputs::start_transition() {
    // Assigning, not or-ing, also sets the low byte to 0.
    transition_ = kTransitionStart;
}

void FlowOutputs::hand_over(std::optional<GameRequest> request) {
    request_ = std::move(request);
}

void FlowOutputs::play_music(std::string music) {
    // `music_` begins as "-", so even an empty first name differs from it and becomes a request to
    // stop.
    if (music != music_) {
        music_ = music;
        music_request_ = std::move(music);
    }
}

void FlowOutputs::stop_music_and_movie() {
    // Forgetting the names lets the same music or movie be asked for again after the game. The
    // empty requests replace any still waiting.
    music_.clear();
    music_request_ = "";
    movie_.clear();
    movie_request_ = "";
}

void FlowOutputs::stop_game_music() {
    // Music without the "bgm:" prefix plays on, and a request waiting for it is kept.
    if (music_.starts_with("bgm:")) {
        music_.clear();
        music_request_ = "";
    }
}

void FlowOutputs::show_movie(std::string path) {
    if (path != movie_) {
        movie_ = path;
        movie_request_ = std::move(path);
    }
}

}  // namespace trov::menu::flow
