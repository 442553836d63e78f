/*
 * Keeps the one ZvModeHooks set, built on first call; installing replaces all slots together.
 */
#include "menu/flow/hooks/zv_mode_hooks.h"

namespace trov::menu::flow {

void set_zv_mode_hooks(ZvModeHooks hooks) {
    zv_mode_hooks() = std::move(hooks);
}

ZvModeHooks& zv_mode_hooks() {
    static ZvModeHooks hooks;
    return hooks;
}

}  // namespace trov::menu::flow
