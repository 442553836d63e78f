#include "sim/ai/relations/proximity.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "sim/ai/driver_state.h"
#include "sim/ai/relations/pair_shapes.h"
#include "sim/ai/relations/position_classes.h"
#include "sim/ai/relations/reach.h"
#include "sim/ai/relations/row_pass.h"
#include "sim/ai/relations/view_bounds.h"
#include "sim/car/arithmetic.h"
#include "sim/car/axes.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

using namespace pair_classes;

constexpr F kFar{4};  // In car lengths or widths.
constexpr Paired kHundredKmh{0x41DE38E4, 0x41DE38E2};

struct ContactLimits {
    F fast, slow;  // Closing speeds.
    F time, near;
};

ContactLimits contact_limits(Program program) {
    constexpr Paired kTenthKmh{0x3CE38E3A, 0x3CE38E37};
    if (!is_vexlin(program)) {
        return {F(10), kOneKmh(false), F(3), F(2)};
    }
    return {kFiveKmh(is_late(program)), kTenthKmh(is_late(program)), F(5), F(4)};
}

F negated_dot(const Vec3& a, const Vec3& b) {
    return ((kZero - a.x * b.x) - a.y * b.y) - a.z * b.z;
}

F shared_half_width(const Car& a, const Car& b) {
    return (a.p.body_width + b.p.body_width) * kHalf;
}

bool draws_a_wake(const Car& leader) {
    return leader.speed > kHundredKmh(leader.behaviour);
}

/// The wake of a leader that draws one is as long as one second of its travel.
template <class Value>
bool in_drawn_wake(const Car& leader, const Value& ahead, const Value& side) {
    return negative(ahead) && ahead > -leader.speed && magnitude(side) < leader.p.body_width;
}

template <class Value>
bool in_wake(const Car& leader, Value ahead, Value side) {
    return draws_a_wake(leader) && in_drawn_wake(leader, ahead, side);
}

F wake_share(const Car& leader, F ahead) {
    return (leader.speed + ahead) / leader.speed;
}

/// Whether the bounds put `b` surely not ahead of `a`'s centre while `b`'s rear and `a`'s front
/// are of clear sign: the console's gap between the two bumpers then takes lengths of one sign off
/// a value at most zero, which no chop or flush makes positive, so `b` is not in the path.
bool surely_not_ahead(const Bounded& ahead, F rear, F front) {
    return ahead.high <= 0 && ((rear.bits | front.bits) & ee::kSignBit) == 0;
}

/// The console's own values take the gap.
bool surely_not_ahead(F /*ahead*/, F /*rear*/, F /*front*/) {
    return false;
}

/// Whether `b` lies ahead of an AI-driven `a`, clear of its bumper and within `half_width`, the
/// pair's `shared_half_width`.
template <class Value, class Width>
bool in_path(const Car& a, const Car& b, Value ahead, Value side, Width half_width, Value& clear) {
    if (a.control == kControlPad && a.driver_kind == kDriverOwn) {
        return false;
    }
    if (surely_not_ahead(ahead, b.p.body_rear, a.p.body_front)) {
        return false;
    }
    clear = (ahead - b.p.body_rear) - a.p.body_front;
    return positive(clear) && !(magnitude(side) > half_width);
}

/// How fast the gap from `a` to `b` opens, along `a`'s forward axis.
F opening(const Car& a, const Car& b) {
    const Vec3 relative{b.time_scale * b.vel.x - a.time_scale * a.vel.x,
                        b.time_scale * b.vel.y - a.time_scale * a.vel.y,
                        b.time_scale * b.vel.z - a.time_scale * a.vel.z};
    return summed_dot(a.fwd, relative);
}

/// `gap_closing` with the pair's `shared_half_width` already made; `opening_of()` gives how fast
/// the gap opens, the console's value or its bounds, and is asked only for a car in the path.
template <class Value, class Width, class Opening>
bool gap_closing_within(const Car& a, const Car& b, Value ahead, Value side, Width half_width,
                        Opening opening_of, Value& gap, Value& closing) {
    gap = closing = Value{};
    Value clear;
    if (!in_path(a, b, ahead, side, half_width, clear)) {
        return false;
    }
    const Value opens = opening_of();
    if (!a.behaviour.vexlin(Rule::pair_closing_speed) && !negative(opens)) {
        return false;
    }
    gap = clear;
    closing = -opens;
    return true;
}

/// What `contact_intensity` raises the contact to.
template <class Value>
F contact_urgency(const Car& car, Value gap, Value closing) {
    const ContactLimits limits = contact_limits(car.behaviour.follows(Rule::ai_contact_intensity));
    F urgency = gap >= limits.near ? kZero : kQuarter;
    if (closing > limits.fast) {
        urgency = kOne;
    } else if (closing > limits.slow && gap / closing < limits.time) {
        urgency = kHalf;
    }
    return urgency;
}

}  // namespace

namespace {

/// The shapes lent to this thread, if any, and the last made without them.
constinit thread_local RecentPairShapes::Table* t_shapes = nullptr;
constinit thread_local PairShapes t_made_shapes{};

/// Notes one car's side of a pair within 50 m, `coded` or nearer, and gives its code for the other.
std::uint8_t observe(Car& car, const Car& other, const PairShape& shape, Reach reach, F ahead,
                     F side) {
    if (reach == Reach::zoned || reach == Reach::traffic) {
        mark_zone(car.ai.zone, ahead, side, shape);
    }
    F gap, closing;
    const auto opens = [&] { return opening(car, other); };
    if (reach == Reach::traffic &&
        gap_closing_within(car, other, ahead, side, shape.half_width, opens, gap, closing)) {
        contact_intensity(car, gap, closing);
    }
    return position_code(ahead, side, shape);
}

/// A ghost's mark in `Field::sight`, beside the pit lane's bit.
constexpr std::uint8_t kGhostSight = 0x80;
static_assert((kGhostSight & kCarInPitLane) == 0);

/// What the pair loops read of each car, made once a tick: its place for the host's tests,
/// whether it draws a wake, and whether it is a ghost or in the pits, which every pair it is in
/// asks.
struct Field {
    std::span<Car> cars;
    std::array<CarPlace, kMaxCars> places;
    std::array<bool, kMaxCars> wakes;
    std::array<std::uint8_t, kMaxCars> sight;
    RecentPairShapes::Table* shapes;  ///< Those lent to this thread, or none.
    BuildNumbers builds;              ///< Each car's build's number, with `shapes`.
};

/// Car `i` looking at car `j`, and `j` looking at `i`.
[[gnu::always_inline]] inline const PairShapes& shapes_of(const Field& field, std::size_t i,
                                                          std::size_t j) {
    if (field.shapes == nullptr) {
        return t_made_shapes = made_shapes(field.cars[i], field.cars[j]);
    }
    return field.shapes->shapes(field.builds[i], field.builds[j], field.cars[i], field.cars[j]);
}

std::uint8_t sight_of(const Car& car) {
    return (car.ghost ? kGhostSight : 0) | (car.x535 & kCarInPitLane);
}

/// A field from this many cars has rows long enough for the pass over each row's distances to pay
/// for itself; a smaller field's pairs take their ranges one by one.
constexpr std::size_t kFieldForRowPass = 9;

/// Solid cars both in the pits or both out of them; whether they are near enough is the rest.
bool may_see(const Field& field, std::size_t i, std::size_t j) {
    const std::uint8_t a = field.sight[i];
    const std::uint8_t b = field.sight[j];
    return !((a | b) & kGhostSight) && !((a ^ b) & kCarInPitLane);
}

/// From `a` to `b`.
Vec3 offset(const Car& a, const Car& b) {
    return {b.pos.x - a.pos.x, b.pos.y - a.pos.y, b.pos.z - a.pos.z};
}

/// The offset `d` from `a` to `b` in the axes of each.
void place_in_axes(const Car& a, const Car& b, const Vec3& d, PairView& view) {
    view.ahead = summed_dot(a.fwd, d);
    view.side = summed_dot(d, a.lat);
    view.back_ahead = negated_dot(d, b.fwd);
    view.back_side = negated_dot(b.lat, d);
}

void observe_near_pair(const Field& field, std::size_t i, std::size_t j, Reach reach,
                       const PairView& view, Proximity& result) {
    const std::span<Car> cars = field.cars;
    const PairShapes& shapes = shapes_of(field, i, j);
    result.code[i][j] = observe(cars[i], cars[j], shapes.exact, reach, view.ahead, view.side);
    result.code[j][i] =
        observe(cars[j], cars[i], shapes.back, reach, view.back_ahead, view.back_side);
    result.slip[i][j] = slipstream_factor(cars[j], view.back_ahead, view.back_side);
    result.slip[j][i] = slipstream_factor(cars[i], view.ahead, view.side);
}

/// Whether neither car of the pair lies in a wake the other draws, as the host's bounds of the
/// view settle it; false where they cannot.
bool plainly_out_of_wakes(const Field& field, std::size_t i, std::size_t j) {
    const bool a_wake = field.wakes[i];
    const bool b_wake = field.wakes[j];
    if (!a_wake && !b_wake) {
        return true;
    }
    bool unsure = false;
    const std::optional<BoundedView> view = bounded_view(field.places[i], field.places[j], &unsure);
    if (!view) {
        return false;
    }
    const Car& a = field.cars[i];
    const Car& b = field.cars[j];
    const bool a_in_wake = b_wake && in_drawn_wake(b, view->back_ahead, view->back_side);
    const bool b_in_wake = a_wake && in_drawn_wake(a, view->ahead, view->side);
    return !unsure && !a_in_wake && !b_in_wake;
}

/// Beyond the position codes' range a pair marks no zone and has no code, so only the wake of a
/// fast leader needs the other's place in its axes. The host's bounds of the view find most such
/// pairs out of the wake; a car they leave open, or find in it, takes the console's own view.
[[gnu::noinline]] void observe_far_pair(const Field& field, std::size_t i, std::size_t j,
                                        Proximity& result) {
    const Car& a = field.cars[i];
    const Car& b = field.cars[j];
    const bool a_wake = field.wakes[i];
    const bool b_wake = field.wakes[j];
    result.code[i][j] = result.code[j][i] = 0;
    if (plainly_out_of_wakes(field, i, j)) {
        result.slip[i][j] = result.slip[j][i] = kZero;
        return;
    }
    const Vec3 d = offset(a, b);
    result.slip[i][j] =
        b_wake ? slipstream_factor(b, negated_dot(d, b.fwd), negated_dot(b.lat, d)) : kZero;
    result.slip[j][i] =
        a_wake ? slipstream_factor(a, summed_dot(a.fwd, d), summed_dot(d, a.lat)) : kZero;
}

/// The same marks from the bounds of the view, into copies of the car's `zone` and `contact`.
void mark_plainly(const Car& car, const Car& other, const CarPlace& place,
                  const CarPlace& other_place, const HostShape& shape, Reach reach,
                  const Bounded& ahead, const Bounded& side, Zone& zone, F& contact) {
    mark_zone(zone, ahead, side, shape);
    Bounded gap, closing;
    const auto opens = [&] { return bounded_opening(place, other_place, ahead.unsure); };
    if (reach == Reach::traffic &&
        gap_closing_within(car, other, ahead, side, shape.half_width, opens, gap, closing)) {
        contact = ee::max(contact, contact_urgency(car, gap, closing));
    }
}

/// What a pair within 20 m leaves in its two cars, kept apart until the pair is settled.
struct PairMarks {
    Zone zone, back_zone;
    F contact, back_contact;
};

/// Whether the bounds hold zero, whose side of it the marks and codes ask.
bool holds_zero(const Bounded& value) {
    return !(value.low > 0) && !(value.high < 0);
}

/// The console's own value as bounds of no width: every comparison of it is then settled.
void pin(Bounded& value, F console) {
    value.low = value.high = ee::to_host(console);
}

/// Each value of the view whose bounds hold zero as the console's own; false where none does.
bool pin_about_zero(const Car& a, const Car& b, BoundedView& view) {
    if (!(holds_zero(view.ahead) || holds_zero(view.side) || holds_zero(view.back_ahead) ||
          holds_zero(view.back_side))) {
        return false;
    }
    const Vec3 d = offset(a, b);
    if (holds_zero(view.ahead)) {
        pin(view.ahead, summed_dot(a.fwd, d));
    }
    if (holds_zero(view.side)) {
        pin(view.side, summed_dot(d, a.lat));
    }
    if (holds_zero(view.back_ahead)) {
        pin(view.back_ahead, negated_dot(d, b.fwd));
    }
    if (holds_zero(view.back_side)) {
        pin(view.back_side, negated_dot(b.lat, d));
    }
    return true;
}

/// A pair within 50 m marks zones and gets position codes and wakes, and within 20 m the urgency
/// of a car in the path, which only compare its view and the gap's closing speed with the edges of
/// their classes: the host's bounds settle them unless one lies near an edge; false, with nothing
/// written, where they do not. A car in the other's wake takes its share from the console's own
/// view. Beyond 20 m, as most such pairs of a large field are, a pair marks nothing.
template <bool kPinned>
bool observe_pair_plainly(Field& field, std::size_t i, std::size_t j, Reach reach,
                          Proximity& result) {
    Car& a = field.cars[i];
    Car& b = field.cars[j];
    bool unsure = false;
    std::optional<BoundedView> view = bounded_view(field.places[i], field.places[j], &unsure);
    if (!view) {
        return false;
    }
    if constexpr (kPinned) {
        if (!pin_about_zero(a, b, *view)) {
            return false;
        }
    }
    const PairShapes& shapes = shapes_of(field, i, j);
    const bool marks = reach == Reach::zoned || reach == Reach::traffic;
    PairMarks kept;
    if (marks) {
        kept = {a.ai.zone, b.ai.zone, a.ai.contact, b.ai.contact};
        mark_plainly(a, b, field.places[i], field.places[j], shapes.host, reach, view->ahead,
                     view->side, kept.zone, kept.contact);
        mark_plainly(b, a, field.places[j], field.places[i], shapes.host_back, reach,
                     view->back_ahead, view->back_side, kept.back_zone, kept.back_contact);
    }
    const std::uint8_t code = code_of(view->ahead, view->side, shapes.host);
    const std::uint8_t back_code = code_of(view->back_ahead, view->back_side, shapes.host_back);
    const bool a_in_wake = field.wakes[j] && in_drawn_wake(b, view->back_ahead, view->back_side);
    const bool b_in_wake = field.wakes[i] && in_drawn_wake(a, view->ahead, view->side);
    if (unsure) {
        return false;
    }
    if (marks) {
        a.ai.zone = kept.zone;
        b.ai.zone = kept.back_zone;
        a.ai.contact = kept.contact;
        b.ai.contact = kept.back_contact;
    }
    result.code[i][j] = code;
    result.code[j][i] = back_code;
    const Vec3 d = a_in_wake || b_in_wake ? offset(a, b) : Vec3{};
    result.slip[i][j] = a_in_wake ? wake_share(b, negated_dot(d, b.fwd)) : kZero;
    result.slip[j][i] = b_in_wake ? wake_share(a, summed_dot(a.fwd, d)) : kZero;
    return true;
}

/// A car straight ahead of or behind another on one line lies nearly nought to its side, where
/// the bounds cannot tell the sign that the zone's marks ask, and so leave the pair open. The
/// console's own values of the view's products whose bounds hold zero settle it: the pair is looked
/// at again with those. False, with nothing written, where no value's bounds hold zero or the pair
/// is still open.
[[gnu::noinline]] bool observe_pair_pinned(Field& field, std::size_t i, std::size_t j, Reach reach,
                                           Proximity& result) {
    return observe_pair_plainly<true>(field, i, j, reach, result);
}

/// Most pairs of a large field are placed in their range by the host alone.
Reach reach_of(const Field& field, std::size_t i, std::size_t j) {
    const Car& a = field.cars[i];
    const Car& b = field.cars[j];
    if (!may_see(field, i, j)) {
        return Reach::unseen;
    }
    const Reach plain = plain_reach(field.places[i], field.places[j]);
    return plain == Reach::unknown ? exact_reach(a, b) : plain;
}

/// A pair of which a car is a ghost, or one car in the pits, sees nothing: few pairs, so out of
/// the pairs' loop.
[[gnu::noinline]] void leave_bare(std::size_t i, std::size_t j, Proximity& result) {
    result.slip[i][j] = result.slip[j][i] = kZero;
    result.code[i][j] = result.code[j][i] = 0;
}

/// A pair within 50 m that the host's bounds leave open, in the console's arithmetic. Few pairs
/// come here, so its code stays out of the pairs' loop.
[[gnu::noinline]] void observe_by_console(Field& field, std::size_t i, std::size_t j, Reach reach,
                                          Proximity& result) {
    const Vec3 d = offset(field.cars[i], field.cars[j]);
    PairView view;
    place_in_axes(field.cars[i], field.cars[j], d, view);
    observe_near_pair(field, i, j, reach, view, result);
}

void observe_pair(Field& field, std::size_t i, std::size_t j, Proximity& result) {
    const Reach reach = reach_of(field, i, j);
    if (reach == Reach::unseen) {
        leave_bare(i, j, result);
        return;
    }
    if (reach == Reach::far) {
        observe_far_pair(field, i, j, result);
        return;
    }
    if (!observe_pair_plainly<false>(field, i, j, reach, result) &&
        !observe_pair_pinned(field, i, j, reach, result)) {
        observe_by_console(field, i, j, reach, result);
    }
}

/// The rows of a field large enough for the row pass, and its tables cleared for the pairs it
/// passes over. Once a tick, and only for a large field, so out of the tick's common lines.
[[gnu::noinline]] void begin_row_pass(const Field& field, FieldRows& rows, Proximity& result) {
    const std::size_t count = field.cars.size();
    for (std::size_t i = 0; i < count; ++i) {
        rows.set(i, field.places[i], field.wakes[i]);
    }
    rows.pad(count);
    clear_rows(count, result);
}

/// Whether four shares are all +0, two patterns to a word.
bool all_plus_zeros(std::span<const F> run) {
    std::uint64_t first, second;
    std::memcpy(&first, &run[0], sizeof first);
    std::memcpy(&second, &run[2], sizeof second);
    return (first | second) == 0;
}

/// The sum of the shares that are not zeros, in their order. Most of a large field's are +0, so
/// they are looked at four patterns at a time.
F slip_sum(std::span<const F> shares) {
    constexpr std::size_t kRun = 4;
    F sum;
    for (std::size_t k = 0; k < shares.size(); k += kRun) {
        const std::span<const F> run = shares.subspan(k, std::min(kRun, shares.size() - k));
        if (run.size() == kRun && all_plus_zeros(run)) {
            continue;
        }
        for (const F share : run) {
            if (!ee::is_zero(share)) {
                sum += share;
            }
        }
    }
    return sum;
}

}  // namespace

bool pair_view(const Car& a, const Car& b, PairView& view) {
    Vec3 d;
    if (!in_sight(a, b, d, view.dist)) {
        return false;
    }
    place_in_axes(a, b, d, view);
    return true;
}

PairShape pair_shape(const Car& car, const Car& other) {
    PairShape shape;
    shape.front_gap = car.p.body_front + other.p.body_rear;
    shape.far_ahead = kFar * shape.front_gap;
    const F back_gap = car.p.body_rear + other.p.body_front;
    shape.behind = -back_gap;
    shape.far_behind = -kFar * back_gap;
    const F half_width = shared_half_width(car, other);
    shape.half_width = half_width;
    shape.far_left = -kFar * half_width;
    shape.left = -half_width;
    shape.near_left = -kHalf * half_width;
    shape.near_right = kHalf * half_width;
    shape.far_right = kFar * half_width;
    return shape;
}

std::uint8_t position_code(F ahead, F side, const PairShape& shape) {
    return code_of(ahead, side, shape);
}

void zone_cells(Car& car, F ahead, F side, const PairShape& shape) {
    mark_zone(car.ai.zone, ahead, side, shape);
}

bool gap_closing(const Car& a, const Car& b, F ahead, F side, F& gap, F& closing) {
    return gap_closing_within(
        a, b, ahead, side, shared_half_width(a, b), [&] { return opening(a, b); }, gap, closing);
}

void contact_intensity(Car& car, F gap, F closing) {
    car.ai.contact = ee::max(car.ai.contact, contact_urgency(car, gap, closing));
}

F slipstream_factor(const Car& leader, F ahead, F side) {
    return in_wake(leader, ahead, side) ? wake_share(leader, ahead) : kZero;
}

void proximity(std::span<Car> cars, Proximity& result) {
    if (cars.size() > result.slip.stride() || cars.size() > result.code.stride()) {
        throw std::length_error("proximity: more cars than the tables were made for");
    }
    for (Car& car : cars) {
        car.ai.contact = kZero;
        car.ai.zone = {};
    }
    // Only the field's own cars' entries are made, and read.
    Field field;
    field.cars = cars;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        place_into(cars[i], field.places[i]);
        field.wakes[i] = draws_a_wake(cars[i]);
        field.sight[i] = sight_of(cars[i]);
    }
    field.shapes = t_shapes;
    if (field.shapes != nullptr) {
        field.shapes->number(cars, field.builds);
    }
    const bool row_pass = cars.size() >= kFieldForRowPass;
    FieldRows rows;
    if (row_pass) {
        begin_row_pass(field, rows, result);
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarSet look = later_cars(i, cars.size());
        if (row_pass) {
            look &= ~bare_later(rows, i, cars.size());
        }
        for (; look != 0; look &= look - 1) {
            observe_pair(field, i, static_cast<std::size_t>(std::countr_zero(look)), result);
        }
    }
    for (std::size_t i = 0; i < cars.size(); ++i) {
        cars[i].slip_target = at_most(slip_sum(result.slip[i].first(cars.size())), kOne);
    }
}

RecentPairShapes::RecentPairShapes() : table_(std::make_unique<Table>()) {}

RecentPairShapes::~RecentPairShapes() = default;

TableLoan<RecentPairShapes::Table> RecentPairShapes::lend() {
    return {t_shapes, *table_};
}

}  // namespace trov::sim::exact
