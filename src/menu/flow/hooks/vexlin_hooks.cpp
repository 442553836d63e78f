/*
 * Holds the single VexlinHooks set in a function-local static, so installation works in any order
 * of static initialisation.
 */
#include "menu/flow/hooks/vexlin_hooks.h"

namespace trov::menu::flow {

void set_vexlin_hooks(VexlinHooks hooks) {
    vexlin_hooks() = std::move(hooks);
}

VexlinHooks& vexlin_hooks() {
    static VexlinHooks hooks;
    return hooks;
}

}  // namespace trov::menu::flow
