#pragma once

#include <SDL3/SDL_rect.h>

#include <map>
#include <utility>

#include "core/sdl/texture.h"

struct SDL_Renderer;

namespace trov::menu::models {

/// Render targets of SDL's 2D renderer, cached by exact size and freed once a size goes unused for
/// more than eight frames, so that a resized window does not leave targets behind. Main thread
/// only; empty it before the renderer goes.
class TargetPool {
public:
    static constexpr int kIdleFrames = 8;

    /// The target of that size, made on first use; null when SDL cannot make it. Prunes first.
    SDL_Texture* take(SDL_Renderer* renderer, int width, int height, int frame);

    /// Frees the targets last used before `frame` - 8.
    void prune(int frame);
    void clear() { targets_.clear(); }
    std::size_t size() const { return targets_.size(); }

private:
    struct Target {
        sdl::Texture texture;
        int last_used = 0;
    };

    std::map<std::pair<int, int>, Target> targets_;
};

/// Draws `sample` over the whole current target as a running average: the target keeps
/// 1 - `weight` of itself and gains `weight` of the sample, so weights 1/2, 1/3, ... 1/n leave the
/// mean of n samples.
void accumulate(SDL_Renderer* renderer, SDL_Texture* sample, float weight);

/// Lays a premultiplied picture over `rect` at `level` (0 to 1), then flushes.
void composite(SDL_Renderer* renderer, SDL_Texture* picture, const SDL_FRect& rect, float level);

/// Keeps the renderer's target and draw blend mode, and restores them when it goes.
class SavedTarget {
public:
    explicit SavedTarget(SDL_Renderer* renderer);
    ~SavedTarget();
    SavedTarget(const SavedTarget&) = delete;
    SavedTarget& operator=(const SavedTarget&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* target_;
    int blend_;
};

/// Makes `target` current, clears it to opaque black with blending off.
void begin_target(SDL_Renderer* renderer, SDL_Texture* target);

}  // namespace trov::menu::models
