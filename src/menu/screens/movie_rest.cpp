/*
 * Counts quiet movie frames in `follow`, sets the 3D pipelines aside through `rest` when the count
 * is reached, and brings them back through `wake`.
 */
#include "menu/screens/movie_rest.h"

#include "app/app.h"
#include "core/log/log.h"
#include "core/process/resident_memory.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/device/settle.h"

namespace trov::menu::screens {

void MovieRest::follow(App& app, bool movie_playing, bool views_in_use) {
    if (!movie_playing || views_in_use) {
        quiet_frames_ = 0;
        wake(app);
        return;
    }
    // The count stops at `kQuietFrames`, so `rest` runs once, on the 30th quiet frame, and not on
    // those after it.
    if (quiet_frames_ < kQuietFrames && ++quiet_frames_ == kQuietFrames) {
        rest(app);
    }
}

void MovieRest::rest(App& app) {
    resting_ = true;
    if (!app.gpu) {
        return;
    }
    const std::size_t set_aside = app.gpu->set_pipelines_aside();
    // Settling comes before the heap is trimmed, so that memory freed by it can go back to the
    // system too.
    render::settle(app.gpu->device());
    return_free_heap();
    log_message(LogLevel::info,
                "zv3menu: %zu 3D pipelines set aside while the movie plays, resident memory %.1f "
                "MB, heap in use %.1f MB",
                set_aside, megabytes(resident_bytes()), megabytes(heap_in_use_bytes()));
}

void MovieRest::wake(App& app) {
    if (!resting_) {
        return;
    }
    resting_ = false;
    // A wake from outside `follow` also starts the count again, so another 30 quiet frames must
    // pass before the next rest.
    quiet_frames_ = 0;
    if (app.gpu) {
        app.gpu->restore_pipelines();
    }
}

}  // namespace trov::menu::screens
