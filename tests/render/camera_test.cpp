/*
 * Tests the orbit camera and the showroom camera file. The orbit camera is fed pad states with a
 * time step, or SDL events, and its public yaw, pitch, distance and target are read back. The
 * showroom tests parse a file whose floats equal their offsets, so a field read from the wrong
 * place shows at once in its value.
 */
#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "pad/pad_state.h"
#include "render/orbit_camera.h"
#include "render/showroom.h"

namespace trov::render {
namespace {

SDL_Event finger(SDL_EventType type, SDL_FingerID id, float x, float dx = 0) {
    // The members left out are zero, so fingers differ only in x and the gap between two of them
    // is their distance along x.
    return {.tfinger = {.type = type, .fingerID = id, .x = x, .dx = dx}};
}

TEST(OrbitCamera, SpinsOnlyAfterThreeIdleSeconds) {
    OrbitCamera camera;
    PadState pad;
    pad.axes[0] = 140;  // Inside the dead zone.
    camera.update(pad, 1);
    EXPECT_FLOAT_EQ(camera.yaw, 0.95f);

    pad.press(PadButton::Up);
    pad.press(PadButton::R1);
    // Ten seconds of held buttons run pitch and distance into their limits, 1.5 and 50. The input
    // also restarts the idle time; otherwise the second idle before it would make the next three
    // seconds four, and the camera would already spin.
    camera.update(pad, 10);
    EXPECT_EQ(camera.pitch, 1.5f);
    EXPECT_EQ(camera.distance, 50);
    camera.update({}, 3);
    EXPECT_FLOAT_EQ(camera.yaw, 0.95f);
    camera.update({}, 1);
    // Only the fourth idle second turns the camera, by 0.35: 0.95 + 0.35 = 1.3.
    EXPECT_FLOAT_EQ(camera.yaw, 1.3f);
}

TEST(OrbitCamera, TwoFingersZoomAndTheOneLeftOrbits) {
    OrbitCamera camera;
    camera.handle_event(finger(SDL_EVENT_FINGER_DOWN, 1, 10));
    camera.handle_event(finger(SDL_EVENT_FINGER_DOWN, 2, 20));
    // The gap between the fingers grows from 10 to 20, which brings the camera closer.
    camera.handle_event(finger(SDL_EVENT_FINGER_MOTION, 2, 30, 10));
    EXPECT_FLOAT_EQ(camera.distance, 2.5f);

    camera.handle_event(finger(SDL_EVENT_FINGER_UP, 1, 10));
    // A lifted finger is forgotten, so its motion is not handled.
    EXPECT_FALSE(camera.handle_event(finger(SDL_EVENT_FINGER_MOTION, 1, 0, 50)));
    EXPECT_TRUE(camera.handle_event(finger(SDL_EVENT_FINGER_MOTION, 2, 80, 50)));
    // The pinch left the yaw at 0.95, and the drag of 50 adds 0.25, or 0.005 a unit.
    EXPECT_FLOAT_EQ(camera.yaw, 1.2f);
}

TEST(OrbitCamera, TheRightButtonDragsTheModelAlong) {
    OrbitCamera camera;
    // With both angles zero the camera's axes line up with the world's, so the drag shows directly
    // in x and y: 100 moves x by -1, 200 moves y by 2.
    camera.yaw = camera.pitch = 0;
    camera.handle_event(
        {.button = {.type = SDL_EVENT_MOUSE_BUTTON_DOWN, .button = SDL_BUTTON_RIGHT}});
    camera.handle_event({.motion = {.type = SDL_EVENT_MOUSE_MOTION, .xrel = 100, .yrel = 200}});
    EXPECT_FLOAT_EQ(camera.target.x, -1);
    EXPECT_FLOAT_EQ(camera.target.y, 2);
}

/// A file in which every float is its own offset.
Bytes numbered_showroom(std::uint32_t lights_on) {
    ByteWriter out;
    out.u32(0);
    out.u32(lights_on);
    for (int offset = 8; offset < 320; offset += 4) {
        out.f32(static_cast<float>(offset));
    }
    return out.take();
}

TEST(Showroom, ReadsEachFieldFromItsOffset) {
    const Bytes file = numbered_showroom(7);
    // The file is 320 bytes long, its last float starting at 316, and one byte less is refused.
    EXPECT_FALSE(parse_showroom_camera(ByteSpan(file).first(319)));
    const ShowroomCamera camera = parse_showroom_camera(file).value();
    EXPECT_EQ(camera.light_dir[2], (Vec3{208, 212, 216}));
    EXPECT_EQ(camera.look_stiffness, 252);
    EXPECT_EQ(camera.pitch_push, 276);
    EXPECT_EQ(camera.fov, 316);
    // Mirroring turns the starting angle round within 360 degrees, here 264 to 96, so doing it
    // twice must restore the camera.
    EXPECT_EQ(mirrored(camera).yaw_start, 360 - 264);
    EXPECT_EQ(mirrored(mirrored(camera)), camera);
}

TEST(Showroom, OnlyLightsThatAreOnReachTheOptions) {
    // The lights are bits: 4 turns on the third alone, where 7 would turn on all three.
    const ShowroomCamera camera = parse_showroom_camera(numbered_showroom(4)).value();
    const Mat4 view = look_at({}, {1, 0, 0}, {0, 1, 0});
    const DrawOptions options = showroom_options(camera, view, true, nullptr, 1);
    EXPECT_EQ(options.diffuse, Vec3{});
    EXPECT_EQ(options.ambient, camera.ambient + camera.light_ambient[2]);
    EXPECT_EQ(options.light_count, 1);
    // The one light left moves to slot 0. Looking along +x, the view turns (208, 212, 216) into
    // (216, 212, -208), and the option holds the opposite direction.
    EXPECT_EQ(options.light_dir[0], (Vec3{-216, -212, 208}));
}

}  // namespace
}  // namespace trov::render
