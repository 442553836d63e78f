/*
 * Draws one car per frame into a rectangle of a 2D screen, first as a faint upside-down reflection
 * and then upright. The first usable draw creates the state and reads the showroom's camera and
 * reflection picture once. Each draw then notes which car is wanted, counts frames until the
 * highlight has rested long enough, loads the model, and hands over to present, which advances the
 * motion and renders. Loading and drawing are tied together by three strings in the state: the key
 * wanted, the key last loaded and the car the motion belongs to.
 */
#include "screens/pickers/car/car_turntable.h"

#include <SDL3/SDL_render.h>

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "app/app.h"
#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "core/time/frame_clock.h"
#include "disc/vfs.h"
#include "render/draw/gpu_model.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/uploader.h"
#include "render/math/matrix.h"
#include "render/showroom.h"
#include "render/view3d.h"
#include "screens/pickers/car/turntable_model.h"
#include "screens/pickers/car/turntable_motion.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"

namespace trov {
namespace {

constexpr float kSmallestSide = 8;
// Frames a new key must hold before its load starts. The wait is short while the same car's old
// model is still on screen, and longer for a different car, so running through a list doesn't load
// every car passed.
constexpr int kWaitWithModel = 3;
constexpr int kWaitWithout = 8;
constexpr std::uint32_t kSmallestReflection = 16;
constexpr float kDefaultPush = -10;
constexpr float kDefaultDamping = 0.5f;
// Both angles are in radians, as frame_car takes them: about 10 degrees of pitch and 26.6 degrees
// of half field of view.
constexpr float kDefaultPitch = 0.17453292f;
constexpr float kDefaultHalfAngle = 0.4636476f;
constexpr float kReflectionOpacity = 0.3f;
constexpr double kStepsPerSecond = 60;

// Everything that changes the built model has to be part of this key, or a change of it would not
// cause a reload. Car "a" in paint 2 with wheel "w" gives "a#2#w".
std::string key_of(const PickerCar& car, int paint) {
    return car.id + "#" + std::to_string(paint) + "#" + car.wheel;
}

}  // namespace

struct CarTurntable::State {
    render::GpuContext* gpu = nullptr;
    std::unique_ptr<render::View3D> car_view;
    std::unique_ptr<render::View3D> reflection_view;
    std::unique_ptr<render::GpuModel> model;
    // The corners of the loaded model's bounding box, valid only while a model is held; frame_car
    // derives the camera distance from them.
    Vec3 low;
    Vec3 high;
    // Set when a load is attempted, even if it fails, so a car that can't be built isn't tried
    // again on every frame.
    std::string loaded_key;
    // The car of the last load attempt. It outlives the model, so load can tell a new paint or
    // wheel from a new car.
    std::string model_car;
    std::string wanted_key;
    int wait_frames = 0;
    std::optional<render::ShowroomCamera> camera;
    render::Owned<SDL_GPUTexture> reflection;
    TurntableMotion motion;
    std::uint64_t last_step = 0;

    void read_showroom(App& app, PickerArt& art);
    void want(const PickerCar& car, int paint);
    void load(App& app, const data::CarDatabase& database, const PickerCar& car, int paint);
    void restart();
    void animate();
    bool present(App& app, const SDL_FRect& rect);
};

void CarTurntable::State::read_showroom(App& app, PickerArt& art) {
    // Without this file the camera stays empty, and animate and present use the kDefault constants
    // instead.
    if (const std::optional<Bytes> bytes = app.vfs->read("menu/showroom_single.fbi")) {
        camera = render::parse_showroom_camera(*bytes);
    }
    const PickerArt::PictureView picture = art.reflection_map(app);
    if (picture.pixels.empty() || picture.width < kSmallestReflection ||
        picture.height < kSmallestReflection) {
        return;
    }
    render::Uploader uploader(gpu->device());
    render::Owned<SDL_GPUTexture> texture =
        uploader.texture_rgba(picture.width, picture.height, picture.pixels.data(), true);
    // The texture is kept only if its upload was submitted; otherwise it is released here and the
    // car is drawn without a reflection map.
    if (uploader.submit()) {
        reflection = std::move(texture);
    }
}

void CarTurntable::State::want(const PickerCar& car, int paint) {
    const std::string key = key_of(car, paint);
    if (key == wanted_key) {
        return;
    }
    wanted_key = key;
    wait_frames = 0;
    // Another car's model must not stay up under the new highlight. The loaded key is cleared with
    // it: going from A to B and back to A before B loads would otherwise find A's key still marked
    // as loaded, with no model to show.
    if (car.id != model_car) {
        model.reset();
        loaded_key.clear();
    }
}

void CarTurntable::State::load(App& app, const data::CarDatabase& database, const PickerCar& car,
                               int paint) {
    const bool same_car = car.id == model_car;
    loaded_key = wanted_key;
    model_car = car.id;
    // The old model is released before the new one is built, so the two are not held at once. If
    // the build yields no meshes or throws, the turntable stays empty and draw returns false until
    // the key changes.
    model.reset();
    try {
        const scene::Model built = turntable_model(*app.vfs, database, car, paint);
        if (!built.meshes.empty()) {
            model = std::make_unique<render::GpuModel>(*gpu, built);
            low = {built.bounds_min[0], built.bounds_min[1], built.bounds_min[2]};
            high = {built.bounds_max[0], built.bounds_max[1], built.bounds_max[2]};
        }
    } catch (const std::exception& failure) {
        log_message(LogLevel::warning, "online pickers: car %s: %s", car.id.c_str(),
                    failure.what());
        model.reset();
    }
    // A new paint or wheel keeps the angle, zoom and fade, so the car changes in place; only a
    // different car starts the motion over.
    if (!same_car) {
        restart();
    }
}

void CarTurntable::State::restart() {
    motion = TurntableMotion{};
    if (camera) {
        motion.yaw = camera->yaw_start;
    }
    last_step = frame_clock::now_ns();
}

// Turns elapsed time into whole sixtieths of a second, so the speed doesn't depend on the frame
// rate. At 144 frames a second one frame is 0.42 of a step and rounds to 0, which leaves last_step
// alone; the next call then sees 0.83 and takes one step.
void CarTurntable::State::animate() {
    const std::uint64_t now = frame_clock::now_ns();
    const double seconds = static_cast<double>(now - last_step) / 1e9;
    const auto steps = static_cast<int>(std::lround(seconds * kStepsPerSecond));
    if (steps >= 1) {
        last_step = now;
    }
    const float push = camera ? camera->yaw_push : kDefaultPush;
    const float damping = camera ? camera->turn_damping : kDefaultDamping;
    // After a long pause the motion advances by at most 30 steps, half a second, instead of
    // jumping ahead.
    motion.step(std::min(steps, TurntableMotion::kMostSteps), push, damping);
}

bool CarTurntable::State::present(App& app, const SDL_FRect& rect) {
    // This has to run before the fade test below: the fade grows only through these steps, so
    // returning first would leave the car invisible for good.
    animate();
    const float pitch = camera ? -radians(camera->pitch_start) : kDefaultPitch;
    // The showroom gives the full angle in degrees and frame_car wants half of it in radians: 60
    // becomes about 0.524.
    const float half_angle = camera ? camera->fov * kPi / 180 * 0.5f : kDefaultHalfAngle;
    const float aspect = rect.w / rect.h;
    const TurntableFraming framing = frame_car(low, high, motion, pitch, half_angle, aspect);
    const render::Mat4 view = render::look_at(framing.eye, framing.target, {0, 1, 0});
    const render::Mat4 projection = render::perspective(framing.vertical_fov, aspect, 0.1f, 1000);
    const float fade = motion.fade();
    if (fade <= 0) {
        return false;
    }
    if (!car_view) {
        car_view = std::make_unique<render::View3D>(*gpu);
        reflection_view = std::make_unique<render::View3D>(*gpu);
    }
    // Both views draw into the same rectangle, so each clears to full transparency; an opaque
    // clear would let the second one cover the first.
    const auto options_for = [&](bool mirrored) {
        render::DrawOptions options =
            camera ? render::showroom_options(*camera, view, mirrored, reflection.get(), 1)
                   : render::DrawOptions{};
        options.clear_color = {0, 0, 0, 0};
        return options;
    };
    render::DrawOptions mirrored = options_for(true);
    mirrored.view_opacity = kReflectionOpacity * fade;
    // Negating x along with y is a half turn about the z axis, which keeps the triangles' winding;
    // flipping y alone would reverse it.
    const render::DrawItem upside_down{.model = model.get(), .matrix = render::scale({-1, -1, 1})};
    reflection_view->draw(app.renderer, rect, view, projection, framing.eye, {&upside_down, 1},
                          mirrored);
    // The reflection is flushed before the upright car is drawn, so the car lies over it where
    // they overlap.
    SDL_FlushRenderer(app.renderer);
    render::DrawOptions upright = options_for(false);
    upright.view_opacity = fade;
    const render::DrawItem car{.model = model.get(), .matrix = render::Mat4{}};
    car_view->draw(app.renderer, rect, view, projection, framing.eye, {&car, 1}, upright);
    SDL_FlushRenderer(app.renderer);
    return true;
}

// Constructor and destructor are defined here because unique_ptr needs the complete State to
// destroy it.
CarTurntable::CarTurntable() = default;

// Members are destroyed in reverse order of declaration, which would release the reflection before
// the views and the model; the explicit resets turn that round.
CarTurntable::~CarTurntable() {
    if (state_) {
        // The model and the views go before the reflection picture's device handle.
        state_->model.reset();
        state_->car_view.reset();
        state_->reflection_view.reset();
    }
}

bool CarTurntable::draw(App& app, const SDL_FRect& rect, const data::CarDatabase& database,
                        const PickerCar& car, int paint, PickerArt& art) {
    // The size test also keeps a zero height out of the aspect ratio that present computes.
    if (!app.gpu || !app.vfs || rect.w < kSmallestSide || rect.h < kSmallestSide) {
        return false;
    }
    if (!state_) {
        state_ = std::make_unique<State>();
        state_->gpu = app.gpu.get();
        state_->read_showroom(app, art);
    }
    state_->gpu = app.gpu.get();
    state_->want(car, paint);
    // The call that changes the key already counts as the first frame, so a new car loads on its
    // eighth call and a new paint on its third. Every further change starts the count again.
    if (state_->loaded_key != state_->wanted_key) {
        ++state_->wait_frames;
        const int due = state_->model ? kWaitWithModel : kWaitWithout;
        if (state_->wait_frames >= due) {
            state_->load(app, database, car, paint);
        }
    }
    return state_->model && state_->present(app, rect);
}

}  // namespace trov
