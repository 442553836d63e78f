/*
 * Turns a car's simulated state into draw items for one view: shadows on the road, the body with
 * its morphing parts, the wheels, and the car's reflection. add_items and add_mirror_items pick a
 * level of detail and share add_body_items, which goes on to add_morph and add_wheel. For the
 * direct view, wheel_look decides what shows of a wheel and how it blurs. Items hold plain
 * pointers to models owned by the CarVisual, so it must outlive their drawing. Some const methods
 * still write kept state: the morph copies, their scratch buffers and the caller's wheel track.
 */
#include <cmath>

#include "race/scene/car/car_visual.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {
namespace {

using render::DrawItem;
using render::Mat4;

constexpr float kStandardLift = 0.13f;
constexpr float kSteepestGround = 0.3f;
/// Shadows lie this much nearer to the eye than the road, and this far above it.
constexpr float kShadowPull = 0.98f;
constexpr float kShadowLift = 0.02f;
constexpr float kFaintestShadow = 0.01f;
constexpr float kRimBlurAlphaRef = 0.25f;

// The axle and side members are sums of two contacts, not midpoints. They serve only for
// differences that end up normalised, where the factor of two drops out; centre is a true average
// and can be used as a position.
struct Contacts {
    Vec3 front, rear, left, right, centre;
};

Contacts contacts(const sim::VehicleState& state) {
    const auto p = [&](int i) { return state.wheels[i].contact; };
    return {p(0) + p(1), p(2) + p(3), p(0) + p(2), p(1) + p(3),
            (((p(0) + p(1)) + p(2)) + p(3)) * 0.25f};
}

/// What every item of the car's body and wheels shares.
DrawItem body_item(const render::GpuModel* model, const Mat4& matrix, int lod,
                   const CarLook& look) {
    return {.model = model,
            .matrix = matrix,
            .lod = lod,
            .ambient_scale = look.ambient_scale,
            .diffuse_scale = look.diffuse_scale,
            .specular_scale = look.specular_scale,
            .reflection_scale = look.reflection_scale,
            .lights = look.lights,
            .emission_scale = look.emission_scale,
            .far_drop = true};
}

DrawItem shadow_item(const render::GpuModel* model, const Mat4& matrix, int lod, float opacity) {
    return {.model = model,
            .matrix = matrix,
            .lod = lod,
            .opacity = opacity,
            .ordered = true,
            .far_drop = true};
}

/// Flattens the shadow to a thousandth of its height and slants it along `towards`, given in
/// the ground's frame as (across, up, along).
Mat4 flattened(const Mat4& ground, Vec3 towards) {
    // Replaces the up column: a point one unit high moves by towards.x across and towards.z along,
    // and keeps 0.001 of height. Points at height 0 stay put. towards.y is not read.
    Mat4 slant;
    slant.m[4] = towards.x;
    slant.m[5] = 0.001f;
    slant.m[6] = towards.z;
    return ground * slant;
}

}  // namespace

zvm1::CarCallback car_callback_values(const sim::VehicleState& state,
                                      const sim::VehicleSetup& setup) {
    zvm1::CarCallback values = zvm1::kCarCallbackDefaults;
    values.branches[5] = 0;
    values.branches[6] = 0;
    // Each wheel's flap, a spring of -1..1 that the simulation shakes, moves its part of the body.
    for (int wheel = 0; wheel < 4; ++wheel) {
        values.morphs[1 + wheel] = state.wheels[wheel].flap * 0.5f + 0.5f;
    }
    // Maps steering from -max_lock..max_lock to 0..1: with a lock of 0.6, a steer of 0.3 gives
    // 0.75. A lock of zero would divide by zero, so it yields the middle, 0.5.
    values.morphs[5] = setup.max_lock > 0 ? state.steer * 0.5f / setup.max_lock + 0.5f : 0.5f;
    const sim::exact::SpecialLook& look = state.look;
    values.morphs[6] = look.wing_pos;
    // A lift of exactly 0.5 hands this slot to wobble, and branch 7 below is set by the same test,
    // so the two must change together.
    values.morphs[7] = look.lift != 0.5f ? look.lift : look.wobble;
    values.morphs[8] = look.face_blend;
    values.branches[7] = look.lift == 0.5f ? 1 : 0;
    values.branches[8] = look.face_shown;
    values.branches[9] = look.look_mood;
    values.branches[10] = look.look_mood;
    return values;
}

Mat4 car_matrix(const sim::VehicleState& state) {
    const Quat& q = state.orientation;
    return render::translate(state.position) * render::rotate_quat(q.w, q.x, q.y, q.z);
}

// add_body_items works out the same lift for itself; change both together, or this matrix no
// longer matches the drawn body.
Mat4 CarVisual::body_matrix(const sim::VehicleState& state, const sim::VehicleSetup& setup) const {
    const float given = setup.wheels[0].ride_height;
    return car_matrix(state) * render::translate({0, given > 0 ? given : kStandardLift, 0});
}

// Builds the reflection in the plane through the wheel contacts. Returns false and leaves `out`
// untouched when the ground is too steep.
bool CarVisual::road_mirror(const sim::VehicleState& state, Mat4& out) {
    const Contacts at = contacts(state);
    const Vec3 forward = at.front - at.rear;
    const Vec3 right = at.right - at.left;
    const Vec3 n = normalize(cross(right, forward));
    if (!(n.y > kSteepestGround)) {
        return false;
    }
    // A point p goes to p - 2n(dot(n, p) - d). On level ground at height 2, d is 2, so a point at
    // height 5 lands at -5 + 4 = -1, as far below the road as it was above.
    const float d = dot(n, at.centre);
    const auto column = [&](float a) { return n * (-2 * a); };
    out = render::from_columns(column(n.x) + Vec3{1, 0, 0}, column(n.y) + Vec3{0, 1, 0},
                               column(n.z) + Vec3{0, 0, 1}, n * (2 * d));
    return true;
}

void CarVisual::add_items(std::vector<DrawItem>& items, const sim::VehicleState& state,
                          const sim::VehicleSetup& setup, Vec3 eye, const CarLook& look) const {
    const int lod = full_detail ? 0 : car_lod(length(state.position - eye), lod_count_, false);
    if (shadow_.enabled && (shadow_gpu_[0] || shadow_gpu_[1])) {
        add_shadows(items, state, eye, look, lod);
    }
    add_body_items(items, state, setup, look, {}, lod, true);
}

// Wheel effects are off here because wheel_look overwrites the stored screen position of each
// wheel: a call for the reflected wheels would spoil the movement measured for the real ones.
void CarVisual::add_mirror_items(std::vector<DrawItem>& items, const sim::VehicleState& state,
                                 const sim::VehicleSetup& setup, Vec3 eye,
                                 const CarLook& look) const {
    Mat4 mirror;
    if (road_mirror(state, mirror)) {
        const int lod = full_detail ? 0 : car_lod(length(state.position - eye), lod_count_, false);
        add_body_items(items, state, setup, look, mirror, lod, false);
    }
}

void CarVisual::add_shadows(std::vector<DrawItem>& items, const sim::VehicleState& state, Vec3 eye,
                            const CarLook& look, int lod) const {
    const Contacts at = contacts(state);
    // right need not be square to back, since the contacts move separately. up is taken from both,
    // then across is rebuilt from up and back, which leaves three perpendicular unit axes for the
    // frame.
    const Vec3 back = -normalize(at.front - at.rear);
    const Vec3 right = normalize(at.right - at.left);
    const Vec3 up = normalize(cross(back, right));
    const Vec3 across = normalize(cross(up, back));
    // A real direction has length 1 after normalising; a zero or NaN result fails here, as does
    // ground too steep.
    if (!(length(back) > 0.5f) || !(up.y > kSteepestGround)) {
        return;
    }
    const Mat4 frame = render::from_columns(across, up, back, at.centre + up * kShadowLift);
    // Shrinks the frame towards the eye: a point 10 units away ends 9.8 away on the same line of
    // sight. Its place on screen is unchanged while its depth comes in front of the road's.
    const Mat4 ground = render::translate(eye) *
                        render::scale({kShadowPull, kShadowPull, kShadowPull}) *
                        render::translate(-eye) * frame;
    const auto local = [&](Vec3 dir) { return Vec3{dot(dir, across), 0, dot(dir, back)}; };

    if (const render::GpuModel* flat = shadow_gpu_[0].get()) {
        if (look.shadow_light_count > 0) {
            const int lights = std::min(look.shadow_light_count, 4);
            for (int k = 0; k < lights; ++k) {
                if (look.shadow_alphas[k] > kFaintestShadow) {
                    items.push_back(shadow_item(flat, flattened(ground, local(look.shadow_dirs[k])),
                                                lod, look.shadow_alphas[k]));
                }
            }
        } else if (const float alpha = look.shadow_strength * shadow_.sun_strength;
                   alpha > kFaintestShadow) {
            items.push_back(
                shadow_item(flat, flattened(ground, local(shadow_.offset)), lod, alpha));
        }
    }
    for (const std::size_t which : {2u, 1u}) {
        if (const render::GpuModel* flat = shadow_gpu_[which].get()) {
            items.push_back(shadow_item(flat, flattened(ground, {}), lod, 1));
        }
    }
}

void CarVisual::add_body_items(std::vector<DrawItem>& items, const sim::VehicleState& state,
                               const sim::VehicleSetup& setup, const CarLook& look, const Mat4& pre,
                               int lod, bool wheel_effects) const {
    const Mat4 car = pre * car_matrix(state);
    const render::GpuModel* body =
        look.second_body && second_body_gpu_ ? second_body_gpu_.get() : body_gpu_.get();
    const float given = setup.wheels[0].ride_height;
    // Kept as a local copy: add_morph gets it by reference while pushing to items, and a reference
    // into that vector could dangle once it grows.
    const DrawItem body_draw = body_item(
        body, car * render::translate({0, given > 0 ? given : kStandardLift, 0}), lod, look);
    items.push_back(body_draw);
    if (!morph_draws_.empty()) {
        add_morph(items, state, setup, look, body_draw);
    }
    for (int wheel = 0; wheel < 4; ++wheel) {
        if (tyres_[wheel] || wheels_[wheel]) {
            add_wheel(items, wheel, state, setup, look, car, lod, wheel_effects);
        }
    }
}

// Draws the parts that deform, using the body's item with another model. Each pair of car index
// and variant has its own model, because items only point to it: one shared by two cars would show
// both with the values written last.
void CarVisual::add_morph(std::vector<DrawItem>& items, const sim::VehicleState& state,
                          const sim::VehicleSetup& setup, const CarLook& look,
                          const DrawItem& body) const {
    Morph& morph = morph_of(look.car_index, look.variant);
    const zvm1::CarCallback values = car_callback_values(state, setup);
    // Geometry is rebuilt and uploaded only on first use or when an input changed; a reflection
    // made from the same state, index and variant reuses the result.
    if (!morph.values_valid || values != morph.last_values) {
        morph_meshes_.clear();
        for (const zvm1::MorphDraws& draws : morph_draws_) {
            draws.add_meshes(values, morph_meshes_);
        }
        morph.model->update_geometry(morph_meshes_.meshes());
        morph.last_values = values;
        morph.values_valid = true;
    }
    std::vector<render::GpuModel::TextureUpdate>& updates = morph_updates_;
    updates.clear();
    for (MorphClut& clut : morph.cluts) {
        for (const std::uint32_t record : clut.textures.refresh()) {
            if (record < clut.texture_of.size() && clut.texture_of[record] >= 0) {
                updates.push_back({static_cast<std::size_t>(clut.texture_of[record]),
                                   clut.textures.rgba(record)});
            }
        }
    }
    if (!updates.empty()) {
        morph.model->update_textures(updates);
    }
    DrawItem drawn = body;
    drawn.model = morph.model.get();
    items.push_back(drawn);
}

// Builds three nested placements: placed moves with the suspension, steered adds steering and
// camber, spinning adds rotation about the axle. Brakes, glow and spin masks take steered since
// they do not turn with the wheel; tyre and rim take spinning; the band takes placed with camber
// only.
void CarVisual::add_wheel(std::vector<DrawItem>& items, int i, const sim::VehicleState& state,
                          const sim::VehicleSetup& setup, const CarLook& look, const Mat4& car,
                          int lod, bool wheel_effects) const {
    const sim::WheelState& ws = state.wheels[i];
    const sim::VehicleSetup::Wheel& rest = setup.wheels[i];
    // Suspension travel counts from its rest value: hub_y 0.30, susp 0.12 and x_static 0.10 put
    // the centre at 0.32.
    const Vec3 p{wheel_centres_[i].x, rest.hub_y + (ws.susp - rest.x_static), wheel_centres_[i].z};
    const float camber = i % 2 == 1 ? -ws.camber : ws.camber;
    const Mat4 placed = car * render::translate(p);
    const Mat4 steered = placed * render::rotate_y(-ws.steer) * render::rotate_z(camber);
    const Mat4 spinning = steered * render::rotate_x(-ws.spin);
    const WheelLook seen = wheel_effects ? wheel_look(i, spinning, steered, ws, look) : WheelLook{};

    const bool race_file = lod == 0 && has_counterpart_file_;
    const bool behind_rim = race_file && brakes_behind_rim_[i];
    const render::GpuModel* brake = (behind_rim ? brakes_behind_rim_ : brakes_)[i].get();
    const render::GpuModel* glow = (behind_rim ? brake_glows_behind_rim_ : brake_glows_)[i].get();
    if (seen.brake_visible && brake) {
        DrawItem item = body_item(brake, steered, 0, look);
        item.ordered = true;
        items.push_back(item);
    }
    if (tyres_[i]) {
        items.push_back(tyre_item(i, spinning, lod, look, seen));
    }
    if (seen.glow > 0 && glow) {
        DrawItem item = body_item(glow, steered, 0, look);
        item.brightness = seen.glow;
        item.no_fog = true;
        items.push_back(item);
    }
    if (wheels_[i]) {
        items.push_back(rim_item(i, spinning, lod, look, seen, race_file));
    }
    const auto& masks = spin_masks_[i];
    const render::GpuModel* mask = seen.inner_face ? masks.first.get() : masks.second.get();
    if (race_file && look.blur_rims && seen.blur_turn != 0 && mask) {
        DrawItem item = body_item(mask, steered, 0, look);
        item.spin_mask = true;
        items.push_back(item);
    }
    if (bands_[i]) {
        items.push_back(body_item(bands_[i].get(), placed * render::rotate_z(camber), lod, look));
    }
}

DrawItem CarVisual::tyre_item(int i, const Mat4& spinning, int lod, const CarLook& look,
                              const WheelLook& seen) const {
    DrawItem item = body_item(tyres_[i].get(), spinning, lod, look);
    if (seen.tread_blur) {
        item.wheel_blur = render::WheelBlur::tread;
        item.blur_steps = {seen.tread_shifts[0], seen.tread_shifts[1], seen.tread_shifts[2], 0};
    }
    return item;
}

DrawItem CarVisual::rim_item(int i, const Mat4& spinning, int lod, const CarLook& look,
                             const WheelLook& seen, bool race_file) const {
    DrawItem item = body_item(wheels_[i].get(), spinning, lod, look);
    // At full detail with a counterpart file the blur comes from spin_angle and the mask, so the
    // texture swap and the rim blur are turned off.
    const std::uint8_t mode = race_file ? 0 : seen.rim_mode;
    const auto& slots = wheels_[i]->texture_slots();
    if (mode == 2 && spin_texture_ >= 0 && static_cast<std::size_t>(spin_texture_) < slots.size()) {
        item.texture = slots[spin_texture_].texture;
    } else if (mode == 1) {
        item.wheel_blur = render::WheelBlur::rim;
        item.blur_lod = rim_blur_lod(static_cast<std::uint32_t>(std::max(rim_blur_width_, 0)));
        item.blur_alpha_ref = kRimBlurAlphaRef;
        item.blur_steps = {seen.rim_angles[0], seen.rim_angles[1], seen.rim_angles[2],
                           seen.rim_angles[3]};
    }
    if (race_file && look.blur_rims) {
        item.spin_angle = seen.blur_turn;
    }
    return item;
}

// Decides what shows of one wheel. Brakes and glow are settled first, so they survive the early
// returns that skip blur. With blur on, it must run once per wheel and frame, as it replaces the
// stored screen position that movement is measured from.
WheelLook CarVisual::wheel_look(int i, const Mat4& spinning, const Mat4& steered,
                                const sim::WheelState& state, const CarLook& look) const {
    WheelLook seen;
    const WheelView* view = look.wheel_view;
    if (!view) {
        return seen;
    }
    const Vec3 centre = spinning.column(3);
    const float depth = -view->view.transform_point(centre).z;
    const int detail = wheel_detail(view->projection.m[0], wheel_reach_[i / 2], depth);
    // In the wheel's own frame x runs along the axle. On a right wheel with a tyre 0.2 wide, an
    // eye at x = 0.5 is outside; at 0.05 it is not, being level with the tread.
    const float eye_x = render::inverse(steered).transform_point(view->eye).x;
    seen.inner_face = eye_x < (rim_discs_[i].x_min + rim_discs_[i].x_max) / 2;
    const float half_width = tyre_widths_[i / 2] / 2;
    const bool outside = i % 2 == 1 ? eye_x > half_width : eye_x < -half_width;
    seen.brake_visible = detail < 2 && outside;
    if (detail < 2) {
        seen.glow = brake_glow_fix(state.brake_heat, view->env.glow_gain);
    }
    if (!view->spin_blur || !look.wheel_track) {
        return seen;
    }
    Vec2& last = (*look.wheel_track)[i];
    const Mat4 clip = view->projection * view->view;
    const render::Float4 row_w = clip.row(3);
    const float w = render::dot_point(row_w, centre);
    Vec2 now = last;
    // Near w = 0 the division blows up, so the last position stays and the movement counts as
    // zero.
    if (std::fabs(w) > 0.000001f) {
        now = {render::dot_point(clip.row(0), centre) / w,
               render::dot_point(clip.row(1), centre) / w};
    }
    const float moved = length(now - last);
    // Stored before the returns below, so the next frame measures from here even when this one
    // shows no blur.
    last = now;
    const float turn = wheel_blur_turn(state.rate, moved, view->env);
    if (turn == 0) {
        return seen;
    }
    if (detail < 2 && look.followed) {
        if (tread_blur_wanted(tread_flags_, outside)) {
            seen.tread_blur = true;
            seen.tread_shifts = tread_blur_shifts(turn, tread_repeats_, i % 2 == 1);
        }
    } else if (detail == 3) {
        return seen;
    }
    seen.blur_turn = turn;
    if (outside) {
        if (look.followed == 1) {
            seen.rim_mode = 1;
            seen.rim_angles = rim_blur_angles(turn, i % 2 == 1);
        } else if (spin_texture_ >= 0 && rim_spinning_image(turn)) {
            seen.rim_mode = 2;
        }
    }
    return seen;
}

CarVisual::Morph& CarVisual::morph_of(std::int32_t car_index, std::int32_t variant) const {
    Morph& morph = morphs_[{car_index, variant}];
    if (!morph.model) {
        morph.model = std::make_unique<render::GpuModel>(gpu_, morph_model_);
        morph.cluts = morph_cluts_;
    }
    return morph;
}

void CarVisual::step_look(std::int32_t car_index, const sim::VehicleState& state, float dt) const {
    if (morph_cluts_.empty()) {
        return;
    }
    Morph& morph = morph_of(car_index, 0);
    const std::int32_t palette = state.look.look_mood;
    for (MorphClut& clut : morph.cluts) {
        if (palette != morph.last_state) {
            clut.textures.player.reset(palette);
        }
        clut.textures.player.update(dt, palette);
    }
    // Set after the loop; inside it, only the first palette would be reset on a change.
    morph.last_state = palette;
}

}  // namespace trov::race
