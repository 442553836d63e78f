/*
 * Works out which pipelines are worth building ahead. `scene_states` lists the basic combinations
 * of blending, culling, depth and alpha; some of the add functions filter that list and switch on
 * shader variants, others append keys of their own. `keys_to_warm` joins the results, and its
 * order is the order of building. A key helps only if it equals the one asked for at draw time in
 * every field, even in fields that do not change the resulting pipeline.
 */
#include "render/gpu/pipelines/pipeline_key.h"

#include <initializer_list>

namespace trov::render {
namespace {

using enum BlendMode;
using Keys = std::vector<PipelineKey>;

constexpr CullMode kCullModes[] = {CullMode::back, CullMode::none, CullMode::front};

// Works on its own copy and can only turn switches on. Blend, cull and alpha are not bools, so
// they stay as the given key has them.
PipelineKey with(PipelineKey key, std::initializer_list<bool PipelineKey::*> switches) {
    for (const auto member : switches) {
        key.*member = true;
    }
    return key;
}

void add_surface_states(Keys& keys, bool coverage) {
    for (const BlendMode blend : {opaque, alpha}) {
        for (const bool depth_write : {true, false}) {
            for (const CullMode cull : kCullModes) {
                PipelineKey key{
                    .blend = blend, .cull = cull, .depth_write = depth_write, .coverage = coverage};
                keys.push_back(key);
                // Coverage writes alpha already, so it gets no variants: 2 blends x 2 depth
                // settings x 3 cull modes = 12 keys. Without coverage there are 12 more that
                // replace alpha and 6 opaque ones that write only alpha, 30 in all.
                if (coverage) {
                    continue;
                }
                key.alpha = AlphaWrite::replace;
                keys.push_back(key);
                if (blend == opaque) {  // A draw into the alpha channel alone never blends.
                    key.alpha = AlphaWrite::only;
                    keys.push_back(key);
                }
            }
        }
    }
}

/// Every combination of fixed-function state that a scene draws with.
Keys scene_states() {
    Keys keys;
    for (const bool coverage : {false, true}) {
        add_surface_states(keys, coverage);
        for (const BlendMode blend : {additive, add_by_frame_alpha, multiply, mix_by_frame_alpha}) {
            for (const CullMode cull : kCullModes) {
                // Depth writing stays off for these four blends.
                keys.push_back({.blend = blend, .cull = cull, .coverage = coverage});
            }
        }
    }
    // Walks a copy, since appending to `keys` may reallocate it under the loop.
    for (const PipelineKey& key : Keys(keys)) {
        // Relies on the order of `BlendMode`: opaque, alpha, additive and multiply pass. That adds
        // 12 + 3 + 3 = 18 keys to the 66 before, which makes 84.
        if (key.coverage && key.blend < add_by_frame_alpha) {
            keys.push_back(with(key, {&PipelineKey::coverage_blend}));
        }
    }
    return keys;
}

bool drawn_plain(const PipelineKey& key) {
    return key.blend != multiply && key.blend != mix_by_frame_alpha;
}

// Relies on the order of `BlendMode` too: additive and everything declared after it count as
// special.
bool is_special(const PipelineKey& key) {
    return key.blend >= additive || key.alpha == AlphaWrite::only;
}

// An opaque state that culls back faces passes with depth writing and fails without it. One that
// culls front faces, or replaces alpha, fails unless it is special.
bool drawn_with_full_shading(const PipelineKey& key) {
    const bool usual_culling =
        key.cull == CullMode::none || (key.cull == CullMode::back && key.depth_write);
    return is_special(key) || (key.alpha == AlphaWrite::off && usual_culling);
}

// No state is left out: multiply and mix_by_frame_alpha have no plain version, but they are
// special and so get the full one.
void add_models(Keys& keys, const Keys& states) {
    for (const PipelineKey& key : states) {
        if (drawn_with_full_shading(key)) {
            keys.push_back(key);
        }
        if (drawn_plain(key)) {
            keys.push_back(with(key, {&PipelineKey::plain}));
        }
    }
}

// An additive state gives two keys, a multiply state only the full one, and an ordinary opaque
// state only the plain one.
void add_clipped(Keys& keys, const Keys& states) {
    for (const PipelineKey& key : states) {
        if (key.coverage || key.cull == CullMode::front) {
            continue;
        }
        if (is_special(key)) {
            keys.push_back(with(key, {&PipelineKey::clipped}));
        }
        if (drawn_plain(key)) {
            keys.push_back(with(key, {&PipelineKey::clipped, &PipelineKey::plain}));
        }
    }
}

// Front culling is kept here, unlike for clipped models. Of the 42 states without coverage 36 are
// drawn plain; each gives two keys, and the 3 with add_by_frame_alpha give a third with full
// shading, 75 in all.
void add_decals(Keys& keys, const Keys& states) {
    for (const PipelineKey& key : states) {
        if (key.coverage || !drawn_plain(key)) {
            continue;
        }
        const PipelineKey biased = with(key, {&PipelineKey::depth_bias});
        keys.push_back(with(biased, {&PipelineKey::plain}));
        if (key.blend == add_by_frame_alpha) {
            keys.push_back(biased);
        }
        keys.push_back(with(biased, {&PipelineKey::plain, &PipelineKey::clipped}));
    }
}

void add_effects(Keys& keys, const Keys& states) {
    for (const PipelineKey& key : states) {
        if (!key.coverage && key.cull != CullMode::front && key.alpha != AlphaWrite::only &&
            key.blend != multiply) {
            keys.push_back(with(key, {&PipelineKey::fx}));
        }
    }
    // The filter outranks `plain` when the fragment shader is chosen, but `plain` still belongs to
    // the key: without it the lookup would miss.
    keys.push_back({.coverage = true, .plain = true, .gs_filter = true});
    keys.push_back({.blend = mix_by_frame_alpha, .plain = true, .gs_filter = true});
    keys.push_back({.blend = add_by_frame_alpha, .plain = true, .gs_filter = true});
}

void add_spin(Keys& keys) {
    for (const bool coverage : {false, true}) {
        for (const BlendMode blend : {opaque, alpha, additive}) {
            for (const CullMode cull : {CullMode::back, CullMode::none}) {
                // Additive copies leave depth alone, and coverage comes together with
                // `coverage_blend`. This makes 12 keys; the masks below add 2.
                keys.push_back({.blend = blend,
                                .cull = cull,
                                .depth_write = blend != additive,
                                .coverage = coverage,
                                .coverage_blend = coverage,
                                .spin_copy = true});
            }
        }
    }
    for (const CullMode cull : {CullMode::back, CullMode::none}) {
        keys.push_back({.cull = cull, .spin_copy = true, .spin_mask = true});
    }
}

void add_depth_passes(Keys& keys) {
    for (const bool coverage : {false, true}) {
        for (const CullMode cull : kCullModes) {
            keys.push_back(
                {.cull = cull, .depth_write = true, .coverage = coverage, .depth_only = true});
        }
    }
    keys.push_back({.depth_reset = true});
}

void add_full_view_passes(Keys& keys) {
    // Taken by value because the blend is changed for the second push: three keys become six.
    for (PipelineKey key :
         Keys{{.single = true}, {.single = true, .resample = true}, {.resample = true}}) {
        keys.push_back(key);
        key.blend = alpha;
        keys.push_back(key);
    }
}

void add_half_samples(Keys& keys) {
    for (const CullMode cull : kCullModes) {
        keys.push_back({.cull = cull, .depth_write = true, .half_samples = true});
        keys.push_back({.blend = alpha, .cull = cull, .depth_write = true, .half_samples = true});
        keys.push_back({.blend = alpha, .cull = cull, .half_samples = true});
        keys.push_back({.blend = additive, .cull = cull, .half_samples = true});
    }
}

}  // namespace

std::vector<PipelineKey> keys_to_warm(bool half_samples) {
    const Keys states = scene_states();
    Keys keys;
    add_models(keys, states);
    add_clipped(keys, states);
    add_decals(keys, states);
    add_effects(keys, states);
    add_spin(keys);
    add_depth_passes(keys);
    add_full_view_passes(keys);
    // Last in the list, so a warm-up that is stopped early loses these first.
    if (half_samples) {
        add_half_samples(keys);
    }
    return keys;
}

}  // namespace trov::render
