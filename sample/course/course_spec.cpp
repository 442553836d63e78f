/*
 * Builds the pieces of a course's centre line, holding a turn's direction in the sign of its
 * radius.
 */
#include "sample/course/course_spec.h"

#include <numbers>

namespace trov::sample {

CoursePiece CoursePiece::straight(double length) {
    return {.length = length};
}

CoursePiece CoursePiece::left(double radius, double degrees) {
    // Arc length from the angle: radius 40 and 90 degrees give about 62.8 m.
    return {.length = radius * degrees * std::numbers::pi / 180, .radius = radius};
}

CoursePiece CoursePiece::right(double radius, double degrees) {
    return {.length = left(radius, degrees).length, .radius = -radius};
}

CoursePiece CoursePiece::rising(double metres) const {
    CoursePiece piece = *this;
    piece.rise = metres;
    return piece;
}

CoursePiece CoursePiece::banked(double degrees) const {
    CoursePiece piece = *this;
    piece.bank_degrees = degrees;
    return piece;
}

CourseSpec mirrored(CourseSpec spec) {
    for (CoursePiece& piece : spec.pieces) {
        // A straight's zero still compares equal to zero, and banking follows the turn, so only
        // the radius changes.
        piece.radius = -piece.radius;
    }
    return spec;
}

}  // namespace trov::sample
