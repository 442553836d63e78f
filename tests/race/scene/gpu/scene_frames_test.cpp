// A course and a car drawn frame after frame as a race draws them: the course's moving parts and
// palettes, the car's body as it steers, and the view's passes. Once the first frames have grown
// what they keep, a frame allocates nothing. The device here runs without the validation layer,
// which allocates on the drawing thread for every call.

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "core/time/tick.h"
#include "model/course/course_model.h"
#include "race/scene/car/car_visual.h"
#include "race/scene/course/course_scene.h"
#include "render/gpu/device/gpu_context.h"
#include "render/view3d.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race {
namespace {

using test::sample_vfs;

class SceneFrames : public testing::Test {
protected:
    // The video system is the shared device's, which every test of the program has.
    static void SetUpTestSuite() {
        window_ = SDL_CreateWindow("frames", 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        context_ = render::GpuContext::create(window_, {.msaa = 1, .anisotropy = 1});
        ASSERT_NE(context_, nullptr);
    }

    static void TearDownTestSuite() {
        context_.reset();
        SDL_DestroyWindow(window_);
    }

    void SetUp() override {
        ASSERT_NE(context_, nullptr);
        view.emplace(context());
    }

    static render::GpuContext& context() { return *context_; }

    /// Behind the grid's first slot, looking up the road at the car standing there.
    void look_at_the_grid(const Bytes& course_file) {
        const course::Road road = course::load_course(course_file).road;
        grid = road.grid_slots.at(0).position;
        const Vec3 ahead = normalize(grid - road.grid_slots.at(2).position);
        eye = grid - ahead * 6 + Vec3{0, 2, 0};
        camera = render::look_at(eye, grid + ahead * 20, {0, 1, 0});
        projection = render::perspective(0.9f, 16.0f / 9, 0.3f, 3000);
        size = {320, 180};
    }

    /// The car on the grid with its wheels on the road and its steering at `steer`.
    sim::VehicleState car_at_the_grid(float steer) const {
        sim::VehicleState state;
        state.position = grid;
        state.steer = steer;
        for (int wheel = 0; wheel < 4; ++wheel) {
            const Vec3 hub = kPlainWheels.centre(wheel);
            state.wheels[wheel].contact = grid + Vec3{hub.x, 0, hub.z};
            state.wheels[wheel].steer = wheel < 2 ? steer : 0;
            state.wheels[wheel].rate = 30;
        }
        return state;
    }

    /// Draws one frame as the race view does and lets the renderer finish it.
    void draw_frame(const std::vector<render::DrawItem>& items) {
        const SDL_FRect rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        EXPECT_TRUE(
            view->draw(context().renderer(), rect, camera, projection, eye, items, options));
        SDL_FlushRenderer(context().renderer());
        context().frame_presented();
    }

    std::optional<render::View3D> view;
    render::DrawOptions options{.clear_color = {0, 0, 0, 1}};
    render::Size size;
    render::Mat4 camera;
    render::Mat4 projection;
    Vec3 eye;
    Vec3 grid;

private:
    static inline SDL_Window* window_ = nullptr;
    static inline std::unique_ptr<render::GpuContext> context_;
};

TEST_F(SceneFrames, LaterFramesOfACourseAndAMorphingCarAllocateNothing) {
    const Bytes course_file = *sample_vfs().read("courses/US/crestpark");
    CourseScene scene(context(), course_file, "crestpark", true);
    ASSERT_TRUE(scene.scenery_moving.model) << "the course has moving parts";
    const Bytes car_file = *sample_vfs().read("cars/day/arden_coupe");
    CarVisual visual(context(), {.car_file = car_file, .wheel_spec = kPlainWheels}, "arden_coupe",
                     {});
    ASSERT_TRUE(visual.has_morphs()) << "the car's body follows its steering";
    look_at_the_grid(course_file);
    options.sort_blended = true;
    sim::VehicleSetup setup;
    setup.max_lock = 0.6f;
    const WheelView wheel_view{camera, projection, eye, true, {}};
    std::array<Vec2, 4> track{};
    const CarLook look{.wheel_view = &wheel_view, .wheel_track = &track, .followed = 1};

    std::vector<render::DrawItem> items;
    std::size_t allocations = 0;
    constexpr int kGrowingFrames = 30;
    for (int frame = 0; frame < kGrowingFrames + 90; ++frame) {
        // A steering that never comes back to the same angle remakes the body every frame.
        const sim::VehicleState car = car_at_the_grid(0.4f * std::sin(0.37f * frame));
        const std::size_t before = test::allocation_count();
        scene.animate(kTickSecondsF);
        scene.upload_animations();
        items.clear();
        scene.add_items(items, eye, 0, nullptr);
        visual.add_items(items, car, setup, eye, look);
        draw_frame(items);
        if (frame >= kGrowingFrames) {
            allocations += test::allocation_count() - before;
        }
    }
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace trov::race
