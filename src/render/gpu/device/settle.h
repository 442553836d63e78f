#pragma once

struct SDL_GPUDevice;

namespace trov::render {

/// Waits until the GPU is idle, then lets SDL destroy what was released and hand back the memory
/// blocks that emptied, so that what one screen freed is gone before the next makes its own. For
/// the change from one screen to another, on the main thread, never within a frame.
void settle(SDL_GPUDevice* device);

}  // namespace trov::render
