/*
 * Waits for the renderer's work, then counts the frame, leaving out whichever of the two is
 * missing.
 */
#include "menu/screens/scripted_frame.h"

#include "app/app.h"
#include "app/loop/window_pixels.h"
#include "render/gpu/device/gpu_context.h"

namespace trov::menu::screens {

void end_scripted_frame(App& app) {
    if (app.renderer) {
        wait_for_gpu(app.renderer);
    }
    if (app.gpu) {
        app.gpu->frame_presented();
    }
}

}  // namespace trov::menu::screens
