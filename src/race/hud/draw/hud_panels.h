#pragma once

#include <SDL3/SDL_rect.h>

#include <array>
#include <vector>

struct SDL_Renderer;

namespace trov::race {

class HudPen;

/// The built-in panels that stand in for the disc's pause pages, and the replay's logo mark, at
/// the placement the caller set. Owned by `Hud`; main thread only.
class HudPanels {
public:
    explicit HudPanels(HudPen& pen) : pen_(pen) {}

    void draw_replay_mark(SDL_Renderer* renderer, float alpha);
    void draw_pause(SDL_Renderer* renderer, int selected);
    /// Darkens `area`, the view the panel stands in.
    void draw_replay_pause(SDL_Renderer* renderer, int selected, const SDL_FRect& area);

private:
    void draw_items(SDL_Renderer* renderer, int selected,
                    const std::vector<std::array<float, 2>>& spans, float y, float label_y,
                    const std::vector<const char*>& labels);

    HudPen& pen_;
};

}  // namespace trov::race
