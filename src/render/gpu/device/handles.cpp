/*
 * Gives each kind of GPU object its matching SDL release call, chosen by the pointer's type, so
 * that one deleter serves all owning handles. Each call goes to the device stored in the deleter,
 * which must still exist then.
 */
#include "render/gpu/device/handles.h"

#include <SDL3/SDL_gpu.h>

namespace trov::render {

void GpuRelease::operator()(SDL_GPUBuffer* buffer) const {
    SDL_ReleaseGPUBuffer(device, buffer);
}

void GpuRelease::operator()(SDL_GPUGraphicsPipeline* pipeline) const {
    SDL_ReleaseGPUGraphicsPipeline(device, pipeline);
}

void GpuRelease::operator()(SDL_GPUSampler* sampler) const {
    SDL_ReleaseGPUSampler(device, sampler);
}

void GpuRelease::operator()(SDL_GPUShader* shader) const {
    SDL_ReleaseGPUShader(device, shader);
}

void GpuRelease::operator()(SDL_GPUTexture* texture) const {
    SDL_ReleaseGPUTexture(device, texture);
}

void GpuRelease::operator()(SDL_GPUTransferBuffer* buffer) const {
    SDL_ReleaseGPUTransferBuffer(device, buffer);
}

}  // namespace trov::render
