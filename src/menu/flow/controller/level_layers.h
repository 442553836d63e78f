#pragma once

#include <vector>

#include "core/maths/vec.h"

namespace trov::menu::flow {

/// Which way the focus moved.
enum class Direction { none, up, down, left, right };

/// A layer that shows because of the focused item, or is on its way out. Times are in ticks.
struct LayerInst {
    static constexpr int kFadeOutTicks = 9;

    int layer = 0;  ///< Among the page's.
    int born = 0;
    int died = 0;
    bool dying = false;
    bool slide = false;  ///< The item's `slide_layer` rather than its `focus_layer`.
    Vec2 pos;
    Vec2 vel;
    Vec2 target;
    int frames = 0;  ///< Ticks of sliding left.
};

/// The layers that one open page shows for its focused item.
class LevelLayers {
public:
    const std::vector<LayerInst>& instances() const { return instances_; }

    /// The instance of a layer that is not on its way out, or null.
    const LayerInst* live(int layer) const;

    /// Shows these two layers (-1 for none) in place of the others. With a direction they slide and
    /// fade; without one they change at once.
    void refresh(int focus_layer, int slide_layer, Direction direction, int now);

    void step(int now);

private:
    void replace(int layer, bool slide, Direction direction, int now);

    std::vector<LayerInst> instances_;
};

}  // namespace trov::menu::flow
