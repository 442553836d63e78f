/*
 * Draws a scene into textures other than the view's own picture: cube faces, numbered slots and a
 * texture of the caller's. Each request first makes sure that its textures fit the size, then
 * records into a command buffer of its own and submits it before returning. Textures are kept
 * between calls and made anew when they no longer match. The requests share one encoding room and
 * the quad, which belongs to the caller and must outlive this object.
 */
#include "render/side_views.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {
namespace {

struct CubeFace {
    Vec3 direction;
    Vec3 up;
};

// In the order of a cube texture's layers: +X, -X, +Y, -Y, +Z, -Z. The two Y faces need another up
// vector, since one parallel to the line of sight gives no usable view.
constexpr CubeFace kCubeFaces[] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

// A cube's faces are addressed as if seen from outside, so they are drawn mirrored.
Mat4 face_projection(const DrawOptions& options) {
    // A short draw distance still leaves room: 4 is raised to 10, which puts the far plane at 15.
    const float far = std::max(options.draw_distance, 10.0f) * 1.5f;
    // A right angle at aspect 1 makes the six faces meet without gaps or overlap.
    return scale({-1, 1, 1}) * perspective(kPi / 2, 1, 0.1f, far);
}

}  // namespace

void SideViews::draw_pass(SDL_GPUCommandBuffer* commands, const PassTarget& target,
                          const SceneView& scene) {
    // Thrown away at the end, so these draws leave the view's own counters alone.
    FrameCounters not_counted;
    SceneEncoding encoding{quad_, room_};
    RenderPass pass(context_, commands, target, not_counted);
    encode(pass, scene, Items::all, encoding);
}

bool SideViews::ensure_cube(int size) {
    const Size face{size, size};
    if (cube_.faces && cube_.samples.match(context_, face)) {
        return true;
    }
    // The old textures go before the new ones are made, so both sets are not held at once. Faces
    // drawn earlier go with them.
    release_cube();
    const bool multisampled = context_.msaa_samples() > 1;
    cube_.faces = make_texture(context_.device(), face, {.cube = true});
    if (multisampled) {
        cube_.resolved = make_texture(context_.device(), face);
    }
    if (cube_.faces && (cube_.resolved || !multisampled) && cube_.samples.create(context_, face)) {
        return true;
    }
    // Logged before the release, because later SDL calls may replace the error text.
    log_message(LogLevel::warning, "Environment cube %d creation failed: %s", size, SDL_GetError());
    release_cube();
    return false;
}

void SideViews::draw_face(SDL_GPUCommandBuffer* commands, const SceneView& scene, int size,
                          std::uint32_t face, FaceCycling cycling) {
    PassTarget target = cube_.samples.into(cube_.resolved.get(), {size, size},
                                           with_w(xyz(scene.options.clear_color), 1));
    // With multisampling the pass writes the single resolved face, which is then copied into its
    // layer. Otherwise the pass writes the layer itself, and the cube's cycling applies to the
    // pass instead of the copy.
    target.cycle = cycling.resolved;
    if (!cube_.resolved) {
        target.color = env_cube();
        target.layer = face;
        target.cycle = cycling.cube;
    }
    draw_pass(commands, target, scene);
    if (cube_.resolved) {
        copy_picture(commands, cube_.resolved.get(), env_cube(), target.view, cycling.cube, face);
    }
}

SDL_GPUTexture* SideViews::render_env_cube(Vec3 centre, std::span<const DrawItem> items,
                                           const DrawOptions& options, int size,
                                           unsigned face_mask) {
    SDL_GPUCommandBuffer* commands =
        ensure_cube(size) ? SDL_AcquireGPUCommandBuffer(context_.device()) : nullptr;
    if (!commands) {
        return nullptr;
    }
    DrawOptions inside = options;
    // The cube cannot be sampled while it is being drawn into.
    inside.env_cube = nullptr;
    // The negative x scale in `face_projection` reverses the winding of triangles, so the mirror
    // flag must be turned over too.
    inside.mirror = !options.mirror;
    // Fresh storage holds none of the faces drawn before, so the cube may ask for it only when
    // all six are drawn. Either texture may ask only once, or the faces drawn so far are lost.
    const bool whole_cube = (face_mask & kEveryFace) == kEveryFace;
    bool first = true;
    for (std::uint32_t face = 0; face < std::size(kCubeFaces); ++face) {
        // Bits above the sixth are ignored. With mask 3, face 0 may cycle the resolved texture but
        // not the cube, and face 1 may cycle neither.
        if (face_mask >> face & 1) {
            const auto [direction, up] = kCubeFaces[face];
            const SceneView scene{look_at(centre, centre + direction, up), face_projection(options),
                                  centre, items, inside};
            const bool first_face = std::exchange(first, false);
            draw_face(commands, scene, size, face, {first_face, first_face && whole_cube});
        }
    }
    SDL_SubmitGPUCommandBuffer(commands);
    return env_cube();
}

bool SideViews::ensure_offscreen(Offscreen& slot, Size size) {
    if (slot.color && slot.samples.match(context_, size)) {
        return true;
    }
    slot = {};
    slot.color = make_texture(context_.device(), size);
    if (slot.color && slot.samples.create(context_, size)) {
        return true;
    }
    log_message(LogLevel::warning, "Offscreen buffer %dx%d: %s", size.width, size.height,
                SDL_GetError());
    slot = {};
    return false;
}

SDL_GPUTexture* SideViews::render_offscreen(int slot, Size size, const SceneView& scene) {
    // The texture returned stays the slot's property: another draw to the slot overwrites it, and
    // a draw of another size replaces it.
    if (slot < 0 || slot >= std::ssize(slots_) || !size.positive()) {
        return nullptr;
    }
    Offscreen& offscreen = slots_[slot];
    SDL_GPUCommandBuffer* commands = ensure_offscreen(offscreen, size)
                                         ? SDL_AcquireGPUCommandBuffer(context_.device())
                                         : nullptr;
    if (!commands) {
        return nullptr;
    }
    draw_pass(commands,
              offscreen.samples.into(offscreen.color.get(), size, scene.options.clear_color),
              scene);
    SDL_SubmitGPUCommandBuffer(commands);
    return offscreen.color.get();
}

bool SideViews::draw_to(SDL_GPUTexture* texture, Size size, const SceneView& scene,
                        FrameCounters& counters) {
    if (!texture || !size.positive()) {
        return false;
    }
    // One set of samples serves every texture passed in, so callers that alternate between sizes
    // have it rebuilt each time.
    if (!caller_samples_.match(context_, size) && !caller_samples_.create(context_, size)) {
        log_message(LogLevel::warning, "3D target %dx%d: %s", size.width, size.height,
                    SDL_GetError());
        return false;
    }
    SDL_GPUCommandBuffer* commands = SDL_AcquireGPUCommandBuffer(context_.device());
    if (!commands) {
        return false;
    }
    // Cleared only once a command buffer is there; an earlier failure leaves the previous counts.
    counters = {};
    {
        // The block ends the pass's life before the submit, as SDL wants no pass open in a
        // submitted command buffer.
        SceneEncoding encoding{quad_, room_};
        RenderPass pass(context_, commands,
                        caller_samples_.into(texture, size, scene.options.clear_color), counters);
        encode(pass, scene, Items::scene, encoding);
        encode(pass, scene, Items::after_scene, encoding);
    }
    return SDL_SubmitGPUCommandBuffer(commands);
}

void SideViews::release_offscreen() {
    slots_ = {};
    caller_samples_ = {};
}

}  // namespace trov::render
