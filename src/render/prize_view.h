#pragma once

#include <SDL3/SDL_rect.h>

#include <memory>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"
#include "model/prize/prm.h"

struct SDL_Renderer;

namespace trov::render {

class GpuContext;
class GpuModel;
class View3D;

/// Plays a prize scene: a trophy or medal, its shadow and a moving camera. Main thread only; it
/// goes before its context.
class PrizeView {
public:
    /// One of several draws of the same instant, which the caller averages for smooth edges and
    /// depth of field.
    struct Pass {
        Vec2 jitter;       ///< In pixels.
        Vec2 lens;         ///< How far the eye moves in the view's plane.
        float focus = 0;   ///< Above 0: the distance that stays still as the eye moves.
        float aspect = 0;  ///< Above 0: replaces the rectangle's.
        bool no_supersample = false;
        bool coverage_alpha = false;
    };

    explicit PrizeView(GpuContext& context);
    ~PrizeView();

    /// Replaces the scene. False for a file that is no prize scene, or (logged) a damaged one.
    bool load(ByteSpan bytes, const std::string& name);
    void restart();
    /// Advances the scene in whole sixtieths of a second.
    void tick(double dt);
    /// Both pointers may be null.
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect,
              const scene::Float4* clear_color = nullptr, const Pass* pass = nullptr);

    /// Null until a load succeeds.
    const prm::PrmFile* scene() const { return scene_ ? &*scene_ : nullptr; }
    /// The scene's depth of field: the distance that stays sharp, on when above 1, and how far
    /// the eye strays from the lens's centre. Both 0 without a scene.
    float dof_focus() const;
    float dof_radius() const;
    float time() const { return time_; }

    float opacity = 1;

private:
    void load_shadow(const std::string& name);

    GpuContext& context_;
    Bytes bytes_;  ///< `scene_` points into these.
    std::optional<prm::PrmFile> scene_;
    std::unique_ptr<GpuModel> gpu_model_;
    std::unique_ptr<GpuModel> gpu_shadow_;
    std::unique_ptr<View3D> view_;
    float time_ = 0;
    double pending_ = 0;  ///< Frames not yet stepped.
};

}  // namespace trov::render
