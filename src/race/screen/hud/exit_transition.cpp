#include "race/screen/hud/exit_transition.h"

#include <cmath>

#include "app/ui/ui.h"
#include "menu/flow/screen_transition.h"

namespace trov::race_screen {
namespace {

/// The fade's last frame, after which what follows it begins.
constexpr int kExitFrames = 18;
/// The cover starts greying the picture at this frame.
constexpr int kExitCoverFrom = 11;

}  // namespace

void ExitTransition::begin(Then then) {
    frame_ = 0;
    then_ = then;
}

std::optional<ExitTransition::Then> ExitTransition::step() {
    if (frame_++ >= kExitFrames) {
        frame_ = -1;
        return then_;
    }
    return std::nullopt;
}

void ExitTransition::draw_cover(Ui& ui) const {
    if (frame_ < kExitCoverFrom) {
        return;
    }
    const SDL_FColor cover = menu::flow::ScreenTransition::delay_fadeout_cover(frame_);
    const auto grey = static_cast<std::uint8_t>(std::lround(cover.r * 255));
    const auto alpha = static_cast<std::uint8_t>(cover.a * 255);
    ui.fill(0, 0, ui.width, ui.height, Color{grey, grey, grey, alpha});
}

}  // namespace trov::race_screen
