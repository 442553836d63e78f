/*
 * Turns a scene's items into the list of meshes to draw and works out how many copies blur each
 * spinning one. `collect_visible` filters the items, and a `Collector` culls their meshes, counts
 * them and appends the survivors in scene order, which the ordered runs of the encoder depend on.
 * The visible list is started afresh each time, while the spin records add up over several calls.
 */
#include "render/encode/visible.h"

#include <algorithm>
#include <cmath>

namespace trov::render {
namespace {

constexpr int kDitherCells[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

class Collector {
public:
    Collector(const SceneView& scene, SpinSetup spin, FrameCounters& counters,
              std::vector<Visible>& visible, std::vector<SpinRecord>& spin_draws)
        : scene_(scene),
          view_projection_(scene.projection * scene.view),
          planes_(frustum_planes(view_projection_)),
          spin_(spin),
          counters_(counters),
          spin_draws_(spin_draws),
          visible_(visible) {
        visible_.clear();
    }

    // With `far_drop`, one mesh past the far distance drops the whole item, and all its meshes
    // count as culled.
    void add_item(const DrawItem& item) {
        if (item.far_drop && reaches_past_far(item)) {
            counters_.meshes_culled += item.model->meshes().size();
            return;
        }
        for_each_mesh(item, [&](const MeshInfo& mesh) { add_mesh(item, mesh); });
    }

private:
    bool reaches_past_far(const DrawItem& item) const {
        const float far = item_far(item, scene_.options);
        bool reaches = false;
        // A far distance of 0 or less means no limit. With 100, a sphere of radius 6 at depth 95
        // reaches 101 and is past it.
        if (far > 0) {
            for_each_mesh(item, [&](const MeshInfo& mesh) {
                const Sphere sphere = place(item, mesh, scene_.eye).sphere;
                reaches = reaches || view_depth(scene_.view, sphere.centre) + sphere.radius > far;
            });
        }
        return reaches;
    }

    void add_mesh(const DrawItem& item, const MeshInfo& mesh) {
        // A mesh of an unwanted level of detail counts neither as drawn nor as culled.
        if (!has_wanted_lod(item, mesh, scene_.options)) {
            return;
        }
        const Placed placed = place(item, mesh, scene_.eye);
        if (culled(item, placed, scene_.options, planes_, scene_.view)) {
            ++counters_.meshes_culled;
            return;
        }
        ++counters_.meshes_drawn;
        visible_.push_back({&item, &mesh, placed.world, placed.distance});
        if (item.spin_angle != 0 && spin_.samples > 0) {
            add_copies(visible_.back(), placed.sphere);
        }
    }

    // Needs `samples` above 0, which `add_mesh` checks, since it divides by it.
    void add_copies(Visible& visible, const Sphere& sphere) {
        const float w = dot_point(view_projection_.row(3), sphere.centre);
        const bool at_the_eye = w - sphere.radius <= 0.001f;
        const Vec2 focal{std::abs(scene_.projection.m[0]), std::abs(scene_.projection.m[5])};
        // Radius 1, focal 2, w 10 and a scale of 960 give 192 pixels. A sphere that reaches the
        // eye plane has no usable size, so it gets 0 and the fewest copies.
        const float radius = at_the_eye ? 0 : sphere.radius * focal.x / w * spin_.pixel_scale;
        const float blur = std::abs(visible.item->spin_angle) * radius;
        visible.copies = spin_copy_count(blur, radius, spin_.samples);
        visible.copies_per_sample = std::max(1, visible.copies / spin_.samples);
        if (at_the_eye || spin_.pixel_scale == 0) {
            return;
        }
        const Vec3 clip = view_projection_.transform_point(sphere.centre);
        const Vec2 centre = Vec2{clip.x, clip.y} / w;
        // A tenth wider, because perspective makes a sphere's outline larger than its radius over
        // w.
        const Vec2 reach = focal * (1.1f * sphere.radius / w);
        record({visible.item, centre - reach, centre + reach, blur,
                spin_copy_period(visible.copies_per_sample)});
    }

    // An item's meshes arrive one after another, so comparing with the last record is enough to
    // merge them into one rectangle with the largest blur and period.
    void record(const SpinRecord& spin) {
        if (spin_draws_.empty() || spin_draws_.back().item != spin.item) {
            spin_draws_.push_back(spin);
            return;
        }
        SpinRecord& last = spin_draws_.back();
        last.low = {std::min(last.low.x, spin.low.x), std::min(last.low.y, spin.low.y)};
        last.high = {std::max(last.high.x, spin.high.x), std::max(last.high.y, spin.high.y)};
        last.blur = std::max(last.blur, spin.blur);
        last.period = std::max(last.period, spin.period);
    }

    const SceneView& scene_;
    Mat4 view_projection_;
    FrustumPlanes planes_;
    SpinSetup spin_;
    FrameCounters& counters_;
    std::vector<SpinRecord>& spin_draws_;
    std::vector<Visible>& visible_;
};

}  // namespace

// `scene` and `after_scene` together make up `all`. An item marked both `spin_mask` and
// `after_scene` belongs to no choice.
bool is_among(const DrawItem& item, Items which) {
    switch (which) {
    case Items::all:
        return !item.spin_mask;
    case Items::scene:
        return !item.spin_mask && !item.after_scene;
    case Items::after_scene:
        return !item.spin_mask && item.after_scene;
    case Items::spin_mask:
        return item.spin_mask && !item.after_scene;
    }
    return false;
}

int spin_copy_count(float blur, float radius, int samples) {
    const float most = std::min(radius / 1.5f, 64.0f);
    int copies = std::max(samples, 1);
    // Doubles while the rim moves over 1.5 pixels per copy and the wheel is large enough. With 4
    // samples, radius 192 and blur 19.2 it goes 4, 8, 16 and stops, as 19.2 is below 24.
    while (most >= 2.0f * copies && copies < 16 * samples && blur > 1.5f * copies) {
        copies *= 2;
    }
    return copies;
}

int spin_copy_period(int copies_per_sample) {
    if (copies_per_sample < 2) {
        return 1;
    }
    // Up to 4 copies per sample all occur within 2 by 2 pixels; 8 need the full 4 by 4.
    return copies_per_sample < 5 ? 2 : 4;
}

int spin_copy_at(int x, int y, int sample, int copies_per_sample) {
    // Cells run from 0 to 15, so the result stays within the sample's own copies. Sample 1 with 4
    // copies at pixel (1, 0) has cell 8: 4 + 4 * 8 / 16 = 6.
    return sample * copies_per_sample + copies_per_sample * kDitherCells[y & 3][x & 3] / 16;
}

void reserve_visible(std::span<const DrawItem> items, std::vector<Visible>& visible) {
    std::size_t meshes = 0;
    for (const DrawItem& item : items) {
        meshes += item.model ? item.model->meshes().size() : 0;
    }
    if (meshes > visible.capacity()) {
        // 300 meshes with room for 100 reserve 600.
        visible.reserve(2 * std::max(meshes, visible.capacity()));
    }
}

void collect_visible(const SceneView& scene, Items which, SpinSetup spin, FrameCounters& counters,
                     std::vector<Visible>& visible, std::vector<SpinRecord>& spin_draws) {
    // Its constructor empties `visible`, so the reserve that follows has no old meshes to move.
    Collector collector(scene, spin, counters, visible, spin_draws);
    reserve_visible(scene.items, visible);
    for (const DrawItem& item : scene.items) {
        if (item.model && item.model->drawable() && is_among(item, which)) {
            collector.add_item(item);
        }
    }
}

}  // namespace trov::render
