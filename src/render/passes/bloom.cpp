/*
 * Blurs what passes a threshold into a small target, then draws that target additively over the
 * picture. `prepare` must have succeeded before `gather` fills the target, and `add` reads what
 * `gather` left there.
 */
#include "render/passes/bloom.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "render/passes/dof_layers.h"

namespace trov::render {

bool BloomPass::prepare(SDL_GPUDevice* device, const DrawOptions& options, Size view) {
    const bool wanted = options.bloom && options.bloom_strength > 0 && options.bloom_taps >= 1 &&
                        options.bloom_radius > 0;
    if (!wanted) {
        return false;
    }
    const Vec2 size = to_vec2(view);
    // Scales down to the console's height but never up. A view of 1280x896 becomes 640x448, and
    // its target 320x112.
    const Vec2 console = size * std::min(kConsoleHeight / size.y, 1.0f);
    return target_.ensure_dof_texture(device,
                                      {saturate_cast(console.x) / 2, saturate_cast(console.y) / 4});
}

void BloomPass::gather(const Frame& frame, const DrawOptions& options, const Picture& scene) const {
    const float diagonal = length(to_vec2(scene.used));
    const auto reach = static_cast<float>(std::clamp(options.bloom_taps, 1, 16));
    const float taps = options.bloom_tent ? 2 * reach - 1 : reach;
    const float sigma = options.bloom_tent ? -reach : 0;
    // Dividing by the reach keeps the blur's width while the number of taps changes. With a
    // diagonal of 1000, a radius of 0.02 and a reach of 5, taps lie 4 pixels apart, and a tent has
    // 9 of them.
    const float step = diagonal * options.bloom_radius / reach;
    const float gain = std::max(options.bloom_gain, 0.0f);

    Resample resample = Resample::whole(scene);
    resample.uv_offset = scene.to_uv(options.bloom_offset * diagonal);
    resample.taps = {taps, taps};
    resample.sigma = {sigma, sigma};
    resample.step = scene.to_uv({step, step});
    resample.threshold = std::max(options.bloom_threshold, 0.0f);
    resample.gain = {gain, gain, gain};
    resample_into(frame, target_.picture(), scene.texture, resample);
}

void BloomPass::add(RenderPass& pass, FullViewQuad& quad, const DrawOptions& options) const {
    Resample resample = Resample::whole(target_.picture());
    // The strength is applied here, so the gathered picture does not depend on it.
    resample.gain = Vec3{1, 1, 1} * options.bloom_strength;
    resample.additive = true;
    encode_resample(pass, quad, target_.picture().texture, resample);
}

}  // namespace trov::render
