#include "sim/ai/steering/line_tracking.h"

#include "sim/ai/pedals/speed.h"
#include "sim/car/arithmetic.h"

namespace trov::sim::exact {
namespace {

constexpr F kNearestTarget{5};
constexpr int kTargetAttempts = 10;
/// 25 m^2 and 2^-16 of it. The console's squares and their sum lie within 2^-22 of the exact
/// square of the length, its root within 2^-22 of that root: beyond this the console's length is
/// above 5 m too, and its root need not be taken. A square flushed to zero moves the sum by less
/// than 2^-126; `to_host` takes the console's largest values as smaller than they are.
constexpr double kPlainlyFar = 25 * (1 + 0x1p-16);

/// Takes the kind and speed of the stretch ahead. Past the last point, that is still the last.
void look_at_next_point(Car& car, const AiCourse& course, const WearParams& wear) {
    const std::span<const AiPoint> points = course.points(car.ai.line);
    const int next = std::min<int>(car.ai.next, std::ssize(points) - 1);
    car.ai.next_kind = points[next].kind;
    if (car.ai.next_kind == AiPoint::kStraight) {
        car.ai.v_next = car.p.top_speed;
    } else if (car.ai.next_kind <= AiPoint::kRight) {
        car.ai.v_next = ai_corner_speed(car, course, wear, next);
    }
}

int tracked_point(std::span<const AiPoint> points, int next, F distance, F half_lap) {
    const int count = static_cast<int>(points.size());
    if (next == 0 && distance > half_lap) {
        return count;
    }
    if (next < count && distance >= points[next].distance) {
        return next + 1;
    }
    if (next == count && distance < half_lap) {
        return 0;
    }
    return next > 0 && distance < points[next - 1].distance ? next - 1 : next;
}

/// Whether the console's length of the offset is at least the nearest a target may be.
bool far_enough(F dx, F dy) {
    const double x = ee::to_host(dx);
    const double y = ee::to_host(dy);
    return x * x + y * y > kPlainlyFar || planar_length(dx, dy) >= kNearestTarget;
}

}  // namespace

void ai_begin(Car& car) {
    Driver& ai = car.ai;
    ai.steer = car.steer_cmd;
    ai.throttle = ai.brake = kZero;
    ai.reverse = ai.xa9 = 0;
    ai.shift_lock = 0;
    if (positive(ai.blend)) {
        ai.blend = non_negative(ai.blend - car.dt);
    }
}

void ai_set_line(Car& car, const AiCourse& course, const WearParams& wear, int line) {
    if (course.points(line).empty() && course.resolve(line) >= 0) {
        line = course.resolve(line);
    }
    car.ai.prev_line = car.ai.line = static_cast<std::uint8_t>(line);
    car.ai.blend = kZero;
    ai_replan(car, course, wear);
}

bool ai_request_line(Car& car, const AiCourse& course, const WearParams& wear, int choice,
                     bool immediate) {
    const int line = course.resolve(choice);
    if (line < 0) {
        return false;
    }
    const std::uint8_t old_line = car.ai.line;
    ai_set_line(car, course, wear, line);
    if (!immediate) {
        car.ai.prev_line = old_line;
        car.ai.blend = kOne;
    }
    return true;
}

void ai_replan(Car& car, const AiCourse& course, const WearParams& wear) {
    const std::span<const AiPoint> points = course.points(car.ai.line);
    const int count = static_cast<int>(points.size());
    int next = 0;
    while (next < count && car.f3e4 >= points[next].distance) {
        ++next;
    }
    car.ai.next = static_cast<std::uint8_t>(next);
    if (count == 0) {
        return;
    }
    const int current = (next + count - 1) % count;
    car.ai.mode = points[current].kind;
    car.ai.v_cur = car.ai.mode == AiPoint::kStraight ? car.p.top_speed
                                                     : ai_corner_speed(car, course, wear, current);
    car.ai.v_next = car.ai.v_cur;
    look_at_next_point(car, course, wear);
}

void ai_next_segment(Car& car, const AiCourse& course, const WearParams& wear) {
    car.ai.mode = car.ai.next_kind;
    car.ai.v_cur = car.ai.v_next;
    if (!course.points(car.ai.line).empty()) {
        look_at_next_point(car, course, wear);
    }
}

void ai_track_line(Car& car, const AiCourse& course, const WearParams& wear) {
    const std::span<const AiPoint> points = course.points(car.ai.line);
    const int before = std::min<int>(car.ai.next, std::ssize(points));
    const int next = tracked_point(points, before, car.f3e4, course.length * kHalf);
    if (next != car.ai.next) {
        car.ai.next = static_cast<std::uint8_t>(next);
        ai_next_segment(car, course, wear);
    }
}

F ai_lookahead(const Driver& driver, F speed) {
    if (!positive(speed)) {
        return driver.look_min;
    }
    const F share = driver.look_speed * speed;
    if (share >= kOne) {
        return driver.look_max;
    }
    return driver.look_min + share * (driver.look_max - driver.look_min);
}

F ai_target(const Car& car, const AiCourse& course, int line, int point, F distance, F& dx, F& dy,
            bool* miss) {
    F x, y;
    for (int attempt = 1;; ++attempt) {
        if (!course.position(line, point, car.f3e4 + distance, x, y) && miss) {
            *miss = true;
        }
        dx = x - car.pos.x;
        dy = y - car.pos.y;
        if (far_enough(dx, dy) || attempt == kTargetAttempts) {
            return distance;
        }
        distance += kOne;
    }
}

}  // namespace trov::sim::exact
