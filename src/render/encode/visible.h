#pragma once

#include <span>
#include <vector>

#include "render/draw/culling.h"
#include "render/encode/render_pass.h"

namespace trov::render {

/// Which of a view's items one encoding draws.
enum class Items {
    all,  ///< All but the spin mask, for pictures that have no later passes.
    scene,
    after_scene,
    spin_mask,
};

bool is_among(const DrawItem& item, Items which);

/// One mesh that survived culling.
struct Visible {
    const DrawItem* item = nullptr;
    const MeshInfo* mesh = nullptr;
    Mat4 world;
    float distance = 0;
    int copies = 0;  ///< Spin copies; 0 when it does not spin.
    int copies_per_sample = 0;
};

/// Where a spinning item's copies were spread over pixels, which must then be averaged.
struct SpinRecord {
    const DrawItem* item = nullptr;
    Vec2 low;  ///< Its rectangle, in normalised device coordinates.
    Vec2 high;
    float blur = 0;  ///< How far its rim moves, in pixels.
    int period = 1;  ///< The side of the pixel block that holds every copy.
};

/// How many copies blur a wheel of `radius` pixels whose rim moves `blur` pixels.
int spin_copy_count(float blur, float radius, int samples);
int spin_copy_period(int copies_per_sample);
/// The copy that covers one sample of a pixel.
int spin_copy_at(int x, int y, int sample, int copies_per_sample);

/// What the choice of spin copies depends on.
struct SpinSetup {
    int samples = 0;        ///< 0 when the context cannot draw copies.
    float pixel_scale = 0;  ///< Half the view's width; 0 where no averaging follows.
};

/// Room in `visible` for every mesh of the items, the most that can be seen, so that a view that
/// turns to more of them takes none; and as much again, so that a scene that gains items later
/// (smoke, another camera's models, a replay's cut to another view, at a moment that can follow
/// the music) finds room already taken.
void reserve_visible(std::span<const DrawItem> items, std::vector<Visible>& visible);

/// Culls the items into `visible`, over what it held, counts their meshes, and appends a record
/// for each item that spins.
void collect_visible(const SceneView& scene, Items which, SpinSetup spin, FrameCounters& counters,
                     std::vector<Visible>& visible, std::vector<SpinRecord>& spin_draws);

}  // namespace trov::render
