#pragma once

namespace trov {
class App;
}

namespace trov::menu::screens {

/// Ends a scripted step's frame as the frame loop ends a frame, but for showing it: the GPU does
/// what the step drew, and the GPU context counts a frame. Scripted steps run within one frame
/// of the program; without this, SDL's renderer keeps every step's drawing in one batch of GPU
/// work, and each batch in flight keeps room for the largest it has held. Main thread only.
void end_scripted_frame(App& app);

}  // namespace trov::menu::screens
