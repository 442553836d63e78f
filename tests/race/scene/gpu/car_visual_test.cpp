/*
 * Draws a sample car through CarVisual and checks the list of draw items it makes, and in two
 * tests the picture as well. The fixture holds the camera, and each test builds a vehicle state, a
 * WheelView and a CarLook and passes them to add_items() or add_mirror_items(). Counting the items
 * by their marks tells which shadows, brakes and wheel blurs were asked for. Wheel positions on
 * the screen pass from one call to the next through the wheel_track array, so some tests add the
 * items twice.
 */
#include "race/scene/car/car_visual.h"

#include <gmock/gmock.h>

#include <set>

#include "core/files/host_files.h"
#include "core/process/environment.h"
#include "disc/vfs.h"
#include "model/car/car_file.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"
#include "tests/render/gpu/gpu_rig.h"
#include "tests/support/disc/sample_vfs.h"
#include "video/png.h"

// A sample car drawn through its visual. With TROV_SCENE_PICTURES set to a folder, the picture is
// written there to be looked at.

namespace trov::race {
namespace {

using render::Image;
using test::sample_vfs;
using testing::HasSubstr;

/// Standing level at the origin, its wheels on the ground.
sim::VehicleState standing_car() {
    sim::VehicleState state;
    for (int wheel = 0; wheel < 4; ++wheel) {
        const Vec3 hub = kPlainWheels.centre(wheel);
        // Each contact lies straight below its hub at height 0, which makes the plane y = 0 the
        // road that road_mirror() finds.
        state.wheels[wheel].contact = {hub.x, 0, hub.z};
    }
    return state;
}

/// The same with its wheels turning, at a rate of 40.
sim::VehicleState spinning_car() {
    sim::VehicleState state = standing_car();
    for (sim::WheelState& wheel : state.wheels) {
        wheel.rate = 40;
    }
    return state;
}

// The camera, the projection and the eye are members, and a WheelView is built from them. Set the
// view first, or the wheels are judged from an old one.
class CarVisualTest : public render::GpuTest {
protected:
    /// The eye beside the car's left, a little above its hubs.
    void look_from_the_left() {
        // From here the outer faces of the two left wheels are seen and the inner faces of the
        // right ones. The counts in the tests below depend on it.
        eye = {-2.5f, 0.4f, 0};
        camera = render::look_at(eye, {0, 0.3f, 0}, {0, 1, 0});
        projection = render::perspective(0.9f, 1.6f, 0.1f, 100);
    }
};

TEST_F(CarVisualTest, ASampleCarStandsOnItsWheelsWithItsShadowUnderIt) {
    const Bytes file = *sample_vfs().read("cars/day/arden_coupe");
    CarVisual visual(context(), {.car_file = file, .wheel_spec = kPlainWheels}, "arden_coupe", {});
    EXPECT_THAT(log->text(), HasSubstr("Car arden_coupe: lamps "));
    visual.set_brake_parts(BrakeParts::parse(*sample_vfs().read("race/brake.bin")));
    // A new visual has no shadow until set_shadow() is called.
    EXPECT_FALSE(visual.shadow_ready());
    visual.set_shadow({.enabled = 1, .strength = 0.6f});
    EXPECT_TRUE(visual.shadow_ready());

    const sim::VehicleState state = standing_car();
    const sim::VehicleSetup setup;
    render::Mat4 mirror;
    ASSERT_TRUE(CarVisual::road_mirror(state, mirror));
    EXPECT_NEAR(mirror.transform_point({1, 2, 3}).y, -2, 1e-5f) << "the road is the plane y = 0";

    use_perspective();
    size = {320, 200};
    eye = {3.2f, 1.6f, -4.8f};
    camera = render::look_at(eye, {0, 0.45f, 0}, {0, 1, 0});
    projection = render::perspective(0.7f, 1.6f, 0.1f, 100);
    options.clear_color = {0.55f, 0.6f, 0.65f, 1};
    std::vector<render::DrawItem> items;
    // The false leaves the spin blur off, so the wheels are drawn as they stand.
    const WheelView wheel_view{camera, projection, eye, false, {}};
    std::array<Vec2, 4> track{};
    // The look holds only pointers to the wheel view and the track, so both must live as long as
    // it is used.
    const CarLook look{.wheel_view = &wheel_view, .wheel_track = &track, .followed = 1};
    visual.add_items(items, state, setup, eye, look);
    // One shadow, one body and four wheels make the least of 6.
    ASSERT_GE(items.size(), 6u) << "a shadow, the body and its wheels";
    EXPECT_EQ(items[0].opacity, 1.0f) << "the sun's shadow at full strength";

    const Image picture = draw(items);
    // The picture is written only on request, and the checks below do not depend on it.
    if (const std::optional<std::string> folder = env("TROV_SCENE_PICTURES")) {
        write_host_file(*folder + "/arden_coupe.png", video::encode_png(320, 200, picture.pixels));
    }
    // A single flat colour would leave only a few different pixels, so this shows that the car was
    // really shaded.
    EXPECT_GT(std::set(picture.pixels.begin(), picture.pixels.end()).size(), 100u);
    EXPECT_NE(picture.centre(), render::grey(0)) << "the car fills the middle";

    std::vector<render::DrawItem> mirrored;
    visual.add_mirror_items(mirrored, state, setup, eye, look);
    ASSERT_FALSE(mirrored.empty());
    EXPECT_LT(mirrored.size(), items.size()) << "no shadow, and no brakes without wheel effects";
    // Element 5 is the second on the diagonal, the scale of y. Below 0 it turns the body over.
    EXPECT_LT(mirrored[0].matrix.m[5], 0) << "the body upside down under the road";
    sim::VehicleState on_its_side = state;
    for (sim::WheelState& wheel : on_its_side.wheels) {
        // Height and width change places, so all four contacts lie in the upright plane x = 0.
        // That is no road to mirror in, and nothing is added.
        wheel.contact = {0, wheel.contact.x, wheel.contact.z};
    }
    mirrored.clear();
    visual.add_mirror_items(mirrored, on_its_side, setup, eye, look);
    EXPECT_TRUE(mirrored.empty());
}

TEST_F(CarVisualTest, AFastWheelOfTheFollowedCarBlursItsRim) {
    const Bytes file = *sample_vfs().read("cars/day/arden_coupe");
    const CarVisual visual(context(), {.car_file = file, .wheel_spec = kPlainWheels}, "arden_coupe",
                           {});
    sim::VehicleState state = spinning_car();
    const sim::VehicleSetup setup;
    look_from_the_left();
    const WheelView wheel_view{camera, projection, eye, true, {}};
    std::array<Vec2, 4> track{};
    const auto rim_blurs = [&](std::uint8_t followed) {
        std::vector<render::DrawItem> items;
        CarLook look{.wheel_view = &wheel_view, .wheel_track = &track, .followed = followed};
        visual.add_items(items, state, setup, eye, look);
        // The list is not cleared in between, so the count covers both passes: two wheels twice
        // are 4.
        visual.add_items(items, state, setup, eye, look);  // the wheels stand still on screen now
        return std::ranges::count(items, render::WheelBlur::rim, &render::DrawItem::wheel_blur);
    };
    EXPECT_EQ(rim_blurs(1), 2 * 2) << "the two left wheels face the eye, in both passes";
    EXPECT_EQ(rim_blurs(0), 0) << "another car's rims are not smeared";
    // Wheels 0 and 2 are the left ones. The right wheels go on turning, but their outer faces are
    // hidden from the eye and add nothing.
    state.wheels[0].rate = 0;
    state.wheels[2].rate = 0;
    EXPECT_EQ(rim_blurs(1), 0) << "wheels that stand still";
}

TEST_F(CarVisualTest, WithItsShowroomModelTheNearCarMasksItsRimsForTheSpinBlur) {
    const Bytes file = *sample_vfs().read("cars/day/arden_coupe");
    const Bytes showroom = *sample_vfs().read("menu/cars/arden_coupe");
    // Same car and view as in the test before, but with the showroom file as a counterpart. That
    // alone changes how the rims are blurred.
    CarVisual visual(context(),
                     {.car_file = file, .wheel_spec = kPlainWheels, .counterpart_file = showroom},
                     "arden_coupe", {});
    visual.set_brake_parts(BrakeParts::parse(*sample_vfs().read("race/brake.bin")));
    const sim::VehicleState state = spinning_car();
    look_from_the_left();
    const WheelView wheel_view{camera, projection, eye, true, {}};
    std::array<Vec2, 4> track{};
    const CarLook look{.wheel_view = &wheel_view, .wheel_track = &track, .followed = 1};
    std::vector<render::DrawItem> items;
    visual.add_items(items, state, sim::VehicleSetup{}, eye, look);
    // Unlike the smeared rims, the masks also cover the two wheels on the far side.
    const auto masks = std::ranges::count(items, true, &render::DrawItem::spin_mask);
    EXPECT_EQ(masks, 4) << "every turning wheel, on the face toward the eye";
    EXPECT_EQ(std::ranges::count(items, render::WheelBlur::rim, &render::DrawItem::wheel_blur), 0)
        << "the race file's rims turn by the view's spin blur instead";
    EXPECT_TRUE(std::ranges::any_of(
        items, [](const render::DrawItem& item) { return item.spin_angle != 0; }));
    // 200 by 125 keeps the ratio of 1.6 the projection was made with, so the car is not stretched.
    size = {200, 125};
    const Image picture = draw(items);
    if (const std::optional<std::string> folder = env("TROV_SCENE_PICTURES")) {
        write_host_file(*folder + "/arden_coupe_wheels.png",
                        video::encode_png(200, 125, picture.pixels));
    }
    EXPECT_GT(std::set(picture.pixels.begin(), picture.pixels.end()).size(), 100u);
}

TEST_F(CarVisualTest, ShadowsFollowTheLampsAndBrakesShowOnlyToAWheelView) {
    const Bytes file = *sample_vfs().read("cars/day/arden_coupe");
    CarVisual visual(context(), {.car_file = file, .wheel_spec = kPlainWheels}, "arden_coupe", {});
    visual.set_brake_parts(BrakeParts::parse(*sample_vfs().read("race/brake.bin")));
    const sim::VehicleState state = standing_car();
    const sim::VehicleSetup setup;
    look_from_the_left();
    // Gives the opacities of the ordered items, which here are shadows and brakes, in the order
    // they were added. The shadows come first, so the checks can go by index.
    const auto ordered = [&](const CarLook& look) {
        std::vector<render::DrawItem> items;
        visual.add_items(items, state, setup, eye, look);
        std::vector<float> opacities;
        for (const render::DrawItem& item : items) {
            if (item.ordered) {
                opacities.push_back(item.opacity);
            }
        }
        return opacities;
    };

    EXPECT_TRUE(ordered({}).empty()) << "no shadow yet, and no brakes without a wheel view";
    const WheelView still{camera, projection, eye, false, {}};
    // Two brakes rather than four: the far wheels show none. No shadow is set yet, so nothing else
    // is in the list.
    EXPECT_EQ(ordered({.wheel_view = &still}).size(), 2u)
        << "the brakes of the two wheels on the eye's side, without any spin blur";

    visual.set_shadow({.enabled = 1});
    // Without a wheel view there are no brakes, so the list starts with the shadow, and its
    // opacity comes from the look.
    const std::vector<float> sun = ordered({.shadow_strength = 0.5f});
    ASSERT_FALSE(sun.empty());
    EXPECT_EQ(sun[0], 0.5f) << "the sun's shadow at the look's strength";
    // Only the first three alphas count, so the 1 in fourth place is ignored, and 0.005 is too
    // faint to draw. The two that remain take the place of the one sun shadow, which makes the
    // list longer by one.
    const std::vector<float> lamps =
        ordered({.shadow_light_count = 3, .shadow_alphas = {0.5f, 0.005f, 0.2f, 1}});
    ASSERT_EQ(lamps.size(), sun.size() + 1) << "two lamps cast shadows, the faint one none";
    EXPECT_EQ(lamps[0], 0.5f);
    EXPECT_EQ(lamps[1], 0.2f);
    // Switching the shadow off wins over any strength in the look.
    visual.set_shadow({.enabled = 0});
    EXPECT_TRUE(ordered({.shadow_strength = 1}).empty());
}

TEST_F(CarVisualTest, TheFollowedCarsFastTyresSmearTheirTread) {
    Bytes file = *sample_vfs().read("cars/day/arden_coupe");
    // The parsed tyre is a view into the file's own bytes, so the distance between the two
    // pointers is its offset. Writing flags changes no sizes, and the offset holds for every call
    // below.
    const std::size_t tyre = CarFile::parse(file).tyre.data() - file.data();
    const auto tread_blurs = [&](std::uint32_t flags, std::uint8_t followed) {
        // The flags are patched before the visual is built from the bytes. Bit 0 stands for a
        // blurred tread on the outside, and with bit 1 the inside has one as well.
        store_le<std::uint32_t>(file, tyre + 20, flags);
        const CarVisual visual(context(), {.car_file = file, .wheel_spec = kPlainWheels},
                               "arden_coupe", {});
        const sim::VehicleState state = spinning_car();
        look_from_the_left();
        const WheelView wheel_view{camera, projection, eye, true, {}};
        std::array<Vec2, 4> track{};
        const CarLook look{.wheel_view = &wheel_view, .wheel_track = &track, .followed = followed};
        std::vector<render::DrawItem> items;
        visual.add_items(items, state, {}, eye, look);
        // The first pass only fills the track. Its items are dropped, so that what is left was
        // made while the wheels stood still on the screen.
        items.clear();
        visual.add_items(items, state, {}, eye, look);  // the wheels stand still on screen now
        // The visual is gone once these copies are returned. The checks below count them and read
        // their blur steps, but draw none.
        std::vector<render::DrawItem> smeared;
        std::ranges::copy_if(items, std::back_inserter(smeared), [](const render::DrawItem& item) {
            return item.wheel_blur == render::WheelBlur::tread;
        });
        return smeared;
    };
    EXPECT_TRUE(tread_blurs(0, 1).empty()) << "a tyre without a blurred tread";
    const std::vector<render::DrawItem> outside = tread_blurs(1, 1);
    ASSERT_EQ(outside.size(), 2u) << "the two tyres whose outside the eye sees";
    // Standing still on the screen, the wheel turns by the whole 40 x 0.8 of the course's gain.
    const std::array<float, 3> shifts = tread_blur_shifts(-32, 3, false);
    // The three shifts fill the first three steps and the fourth stays 0.
    EXPECT_THAT(outside[0].blur_steps, testing::ElementsAre(shifts[0], shifts[1], shifts[2], 0.0f));
    // The eye sees the outside of the two left tyres and the inside of the two right ones, so both
    // bits together give 4.
    EXPECT_EQ(tread_blurs(3, 1).size(), 4u) << "blurred on both sides";
    EXPECT_TRUE(tread_blurs(3, 0).empty()) << "only the followed car";
}

}  // namespace
}  // namespace trov::race
