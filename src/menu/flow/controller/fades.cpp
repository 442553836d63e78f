/*
 * Computes opacity from tick counts alone and keeps no state, so a caller may ask for any tick in
 * any order.
 */
#include "menu/flow/controller/fades.h"

namespace trov::menu::flow {
namespace {

constexpr int kFadeInTicks = 24;

float progress(int start, int now, int duration) {
    // A start later than `now` wraps to a huge unsigned number and so counts as finished, never as
    // a negative opacity.
    return std::min(static_cast<float>(static_cast<unsigned>(now - start)) / duration, 1.0f);
}

}  // namespace

float fade_alpha(const Element& element, int start, int now) {
    return element.flags & Element::kFadesIn ? progress(start, now, kFadeInTicks) : 1;
}

float dying_alpha(const Element& element, const LayerInst& instance, int now) {
    const float alpha = fade_alpha(element, instance.born, now);
    if (!instance.dying) {
        return alpha;
    }
    if (!(element.flags & Element::kFadesOut)) {
        return 0;
    }
    // The fade-in runs on while the layer dies, and the two multiply. Born at 0 and dying from 12,
    // at tick 15 this gives 15/24 * (1 - 3/9), about 0.42.
    return alpha * (1 - progress(instance.died, now, LayerInst::kFadeOutTicks));
}

}  // namespace trov::menu::flow
