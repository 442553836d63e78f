/*
 * Keeps the layers that follow the focused item, including those still fading out. refresh marks
 * the old instances as dying and adds new ones, and step then moves them and drops those whose
 * fade is over. Both change the vector, so a pointer from live must not be kept across either
 * call.
 */
#include "menu/flow/controller/level_layers.h"

#include "menu/files/element.h"

namespace trov::menu::flow {
namespace {

constexpr int kSlideTicks = 31;

/// Where a sliding layer comes in from.
Vec2 slide_offset(Direction direction) {
    // The entries follow the order of the Direction enum and must change with it.
    constexpr Vec2 kOffsets[] = {
        {0, 0}, {0, kCanvasHeight}, {0, -kCanvasHeight}, {-kCanvasWidth, 0}, {kCanvasWidth, 0}};
    return kOffsets[static_cast<int>(direction)];
}

}  // namespace

const LayerInst* LevelLayers::live(int layer) const {
    for (const LayerInst& instance : instances_) {
        if (instance.layer == layer && !instance.dying) {
            return &instance;
        }
    }
    return nullptr;
}

void LevelLayers::refresh(int focus_layer, int slide_layer, Direction direction, int now) {
    // The focus layer gets no direction, so it fades in place while the slide layer travels.
    replace(focus_layer, false, Direction::none, now);
    replace(slide_layer, true, direction, now);
    // This also drops instances still fading from an earlier move.
    if (direction == Direction::none) {
        std::erase_if(instances_, [](const LayerInst& instance) { return instance.dying; });
    }
}

void LevelLayers::replace(int layer, bool slide, Direction direction, int now) {
    const bool moves = direction != Direction::none;
    bool showing = false;
    for (LayerInst& instance : instances_) {
        // A dying instance is never revived: if its layer is wanted again, a new one starts beside
        // it with its own birth tick.
        if (instance.dying || instance.slide != slide) {
            continue;
        }
        if (instance.layer == layer) {
            showing = true;
            continue;
        }
        instance.dying = true;
        instance.died = now;
        if (moves) {
            // The old layer leaves opposite to where the new one enters: for right, the new one
            // starts at +kCanvasWidth and the old one heads for -kCanvasWidth.
            instance.target = -slide_offset(direction);
            instance.frames = kSlideTicks;
        }
    }
    if (layer >= 0 && !showing) {
        instances_.push_back({.layer = layer,
                              .born = now,
                              .slide = slide,
                              .pos = slide_offset(direction),
                              .frames = moves ? kSlideTicks : 0});
    }
}

void LevelLayers::step(int now) {
    for (LayerInst& instance : instances_) {
        if (instance.frames > 0) {
            --instance.frames;
            // A damped pull towards the target: from rest 600 units away, the velocity becomes
            // 3000 and the first tick moves 50. After kSlideTicks less than a thousandth of the
            // way is left.
            instance.vel = (instance.vel + (instance.target - instance.pos) * 10) * 0.5f;
            instance.pos += instance.vel / 60;
        }
    }
    std::erase_if(instances_, [now](const LayerInst& instance) {
        return instance.dying && now - instance.died >= LayerInst::kFadeOutTicks;
    });
}

}  // namespace trov::menu::flow
