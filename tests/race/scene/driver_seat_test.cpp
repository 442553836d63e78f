/*
 * Builds simple cars out of triangles and checks on which side find_driver_seat() puts the driver,
 * then how car_lod() picks a level of detail. Each car is a symmetric shell() that gives the size
 * and, in most cases, one or two seat() meshes whose uneven area is the only hint. A clear hint
 * gives a side of -1 or 1, anything else 0.
 */
#include "race/scene/car/driver_seat.h"

#include "race/scene/car/car_visual.h"

#include <gmock/gmock.h>

#include "core/maths/vec.h"

namespace trov::race {
namespace {

void add_triangle(scene::Mesh& mesh, Vec3 a, Vec3 b, Vec3 c) {
    // Every corner gets a vertex of its own, even where triangles meet. The single primitive is
    // set anew each time so that it covers all indices so far.
    for (const Vec3 p : {a, b, c}) {
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
        mesh.vertices.push_back({{p.x, p.y, p.z}});
    }
    mesh.primitives = {{.count = static_cast<std::uint32_t>(mesh.indices.size())}};
}

/// A symmetric shell 1.8 wide, 1.4 high and `length` long, from y = 0 and z = 0.
scene::Mesh shell(float length) {
    scene::Mesh mesh{.name = "body"};
    // Two equal walls at x = -0.9 and 0.9. Being mirror images, they say nothing about the side.
    for (const float x : {-0.9f, 0.9f}) {
        add_triangle(mesh, {x, 0, 0}, {x, 1.4f, 0}, {x, 0, length});
        add_triangle(mesh, {x, 1.4f, length}, {x, 1.4f, 0}, {x, 0, length});
    }
    return mesh;
}

/// Four upright triangles of 0.08 each in the plane x = `x`, high up in the cabin.
scene::Mesh seat(float x, std::string name = "cabin", int lod = 0) {
    scene::Mesh mesh{.name = std::move(name), .lod = lod};
    // Each triangle has legs of 0.4, so 0.4 x 0.4 / 2 = 0.08, and the four make the 0.32 expected
    // below.
    for (const float z : {1.6f, 2.0f, 2.4f, 2.8f}) {
        add_triangle(mesh, {x, 0.8f, z}, {x, 1.2f, z}, {x, 0.8f, z + 0.4f});
    }
    return mesh;
}

TEST(DriverSeat, TheOneSidedCabinDecides) {
    // Left is negative x, so a seat at -0.4 gives side -1 and all its area counts as left.
    const DriverSeat left = find_driver_seat({"car", {shell(4.5f), seat(-0.4f)}});
    EXPECT_EQ(left.side, -1);
    EXPECT_NEAR(left.offset, -0.4f, 1e-4f);
    EXPECT_NEAR(left.left_area, 0.32f, 1e-4f);
    EXPECT_EQ(left.right_area, 0);

    const DriverSeat right = find_driver_seat({"car", {shell(4.5f), seat(0.4f)}});
    EXPECT_EQ(right.side, 1);
    EXPECT_NEAR(right.offset, 0.4f, 1e-4f);
}

TEST(DriverSeat, SymmetryImplausibleShapesAndOtherMeshesDecideNothing) {
    EXPECT_EQ(find_driver_seat({"car", {shell(4.5f), seat(-0.4f), seat(0.4f)}}), DriverSeat{})
        << "every corner has its mirror image";
    EXPECT_EQ(find_driver_seat({"car", {shell(45), seat(-0.4f)}}), DriverSeat{}) << "too long";
    // The seat is left out for its mesh's name in this and the next case, and for its level of
    // detail in the one after.
    EXPECT_EQ(find_driver_seat({"car", {shell(4.5f), seat(-0.4f, "wheel_fl")}}), DriverSeat{});
    EXPECT_EQ(find_driver_seat({"car", {shell(4.5f), seat(-0.4f, "node1")}}), DriverSeat{});
    EXPECT_EQ(find_driver_seat({"car", {shell(4.5f), seat(-0.4f, "cabin", 1)}}), DriverSeat{});
    EXPECT_EQ(find_driver_seat({}), DriverSeat{});

    scene::Model small_seat{"car", {shell(4.5f), seat(-0.4f)}};
    // Only two of the four triangles remain. Their area is still reported, but it is too small to
    // name a side.
    small_seat.meshes[1].primitives[0].count = 6;  // 0.16 in all
    const DriverSeat undecided = find_driver_seat(small_seat);
    EXPECT_EQ(undecided.side, 0);
    EXPECT_NEAR(undecided.left_area, 0.16f, 1e-4f);
}

TEST(CarVisual, TheLevelOfDetailFollowsTheDistance) {
    EXPECT_EQ(car_lod(29.9f, 3, false), 0);
    // The distance of 30 itself already belongs to the next level.
    EXPECT_EQ(car_lod(30, 3, false), 1);
    EXPECT_EQ(car_lod(80, 3, false), 2);
    // The number of levels caps the result: with 2 the last is level 1, and with 0 the answer is
    // still 0. The flag in the last case gives level 0 at any distance tried here.
    EXPECT_EQ(car_lod(80, 2, false), 1);
    EXPECT_EQ(car_lod(80, 0, false), 0);
    EXPECT_EQ(car_lod(100, 3, true), 0);
}

}  // namespace
}  // namespace trov::race
