#include "sample/course/courses.h"

#include <algorithm>
#include <stdexcept>

#include "course/road.h"

namespace trov::sample {
namespace {

constexpr double kFitted = CoursePiece::kFitted;

CoursePiece straight(double length) {
    return CoursePiece::straight(length);
}

CoursePiece left(double radius, double degrees = 90) {
    return CoursePiece::left(radius, degrees);
}

CoursePiece right(double radius, double degrees = 90) {
    return CoursePiece::right(radius, degrees);
}

/// A level parkland circuit with a pit lane, and fallen leaves in its chicane.
CourseSpec crestpark() {
    CourseSpec spec;
    spec.name = "crestpark";
    spec.pieces = {straight(200), left(60),     straight(100), left(60),      straight(150),
                   right(40),     straight(40), left(40),      straight(130), left(50),
                   straight(240), left(50),     straight(160)};
    spec.pits = true;
    spec.zones = {{620, 800, course::road_flag::leaves}};
    return spec;
}

/// Clockwise through the streets on a wet night: up a hill, then down into a banked turn.
CourseSpec harbour() {
    CourseSpec spec;
    spec.name = "harbour";
    spec.pieces = {straight(220),
                   right(55),
                   straight(130).rising(5),
                   left(80, 45),
                   straight(70).rising(1.5),
                   right(50),
                   straight(60),
                   right(70, 45),
                   straight(kFitted).rising(-6.5),
                   right(65).banked(7),
                   straight(90),
                   right(45, 45),
                   straight(60),
                   left(45, 45),
                   straight(kFitted),
                   right(50),
                   straight(170)};
    spec.run_off = 5;
    spec.verge = RoadMaterial::paving;
    spec.wet_night = true;
    spec.rows_per_checkpoint = 4;
    return spec;
}

/// A winding dirt road over low dunes.
CourseSpec islanddirt() {
    CourseSpec spec;
    spec.name = "islanddirt";
    spec.pieces = {straight(170),
                   left(45),
                   straight(80).rising(2),
                   right(50, 45),
                   straight(50),
                   left(42),
                   straight(70).rising(1.5),
                   left(60, 45),
                   straight(kFitted).rising(-5),
                   left(45),
                   straight(60).rising(1),
                   left(55, 45),
                   straight(50).rising(0.5),
                   right(55, 45),
                   straight(kFitted),
                   left(45),
                   straight(130)};
    spec.road = RoadMaterial::dirt;
    spec.kerbs = false;
    spec.rows_per_checkpoint = 3;
    return spec;
}

/// A banked oval with room for the standing kilometre and for top speed.
CourseSpec testcourse() {
    const CoursePiece bend = left(300).banked(10);
    CourseSpec spec;
    spec.name = "testcourse";
    spec.pieces = {straight(1500), bend, bend, straight(2600), bend, bend, straight(1100)};
    spec.road_width = 18;
    spec.kerbs = false;
    return spec;
}

/// A short loop behind the pits with four places on its grid; a bigger field lines up on places
/// made along the road behind them.
CourseSpec paddock() {
    CourseSpec spec;
    spec.name = "paddock";
    spec.pieces = {straight(170), left(45),          straight(60), left(45),    straight(kFitted),
                   left(45),      straight(kFitted), left(45),     straight(60)};
    spec.road_width = 12;
    spec.grid_slots = 4;
    return spec;
}

/// A flat kart loop round a harbour basin: two hairpins joined by straights, short enough for an
/// online race of one lap to end within a minute, with a full grid of eight.
CourseSpec kartbay() {
    CourseSpec spec;
    spec.name = "kartbay";
    spec.pieces = {straight(100), left(40), left(40),    straight(165),
                   left(40),      left(40), straight(65)};
    spec.road_width = 12;
    spec.run_off = 5;
    spec.verge = RoadMaterial::paving;
    return spec;
}

/// The paddock loop run the other way for the licence school. Its "L_" id keeps it out of the
/// lists of courses to race on, and it has no lines for the AI: a licence test is driven alone.
CourseSpec licence_loop() {
    CourseSpec spec = mirrored(paddock());
    spec.name = "L_paddock1";
    spec.ai_lines = false;
    return spec;
}

}  // namespace

const std::vector<CourseSpec>& sample_courses() {
    static const std::vector<CourseSpec> courses{
        crestpark(), harbour(), islanddirt(), testcourse(), paddock(), licence_loop(), kartbay()};
    return courses;
}

const CourseSpec& sample_course(std::string_view name) {
    const auto found = std::ranges::find(sample_courses(), name, &CourseSpec::name);
    if (found == sample_courses().end()) {
        throw std::invalid_argument("no sample course " + std::string(name));
    }
    return *found;
}

}  // namespace trov::sample
