#include "render/gpu/device/settle.h"

#include <SDL3/SDL_gpu.h>

namespace trov::render {

void settle(SDL_GPUDevice* device) {
    if (!device) {
        return;
    }
    SDL_WaitForGPUIdle(device);
    // SDL frees a memory block that its last resource has left at the end of a submission, not
    // on waiting; an empty one suffices.
    if (SDL_GPUCommandBuffer* commands = SDL_AcquireGPUCommandBuffer(device)) {
        SDL_SubmitGPUCommandBuffer(commands);
        SDL_WaitForGPUIdle(device);
    }
}

}  // namespace trov::render
