#pragma once

#include <cstdint>
#include <optional>

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// The fade of 19 frames between a run and what follows it: the run's end, with its result and
/// the quick menu, or the menus. Owns its frame count; the race screen steps it once a drawn
/// frame, carries out what follows and draws its cover, all on the main thread.
class ExitTransition {
public:
    /// What follows the fade.
    enum class Then : std::uint8_t { run_end = 0, to_menu = 1 };

    void begin(Then then);
    /// No fade runs, as at the start of every run.
    void cancel() { frame_ = -1; }
    bool running() const { return frame_ >= 0; }
    /// One drawn frame of a running fade; what follows once its last frame is over.
    std::optional<Then> step();
    /// The grey cover of the fade's second half.
    void draw_cover(Ui& ui) const;

private:
    std::int32_t frame_ = -1;  ///< The fade's frame; -1 while none runs.
    Then then_ = Then::run_end;
};

}  // namespace trov::race_screen
