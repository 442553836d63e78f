/*
 * Turns a list of straights and arcs into a closed lap and describes it by the distance along its
 * centre line and the offset to the right. The constructor places the pieces, stretches two fitted
 * straights, throws if the lap stays open, and only then cuts the rows and columns of the ground
 * mesh, which need the final lengths. pose and at follow the smooth shape, while ground, patch and
 * the walls follow the mesh. locate goes the other way, from a point to its distance and offset.
 */
#include "sample/course/course_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "course/road.h"
#include "sample/course/pit_lane.h"

namespace trov::sample {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kDegree = kTurn / 360;
/// A wheel exactly on a triangle's edge finds no ground. That is far rarer on edges that are not
/// parallel to an axis, so every course is laid out askew.
constexpr double kStartHeading = 200 * kTurn / 4096;
constexpr double kCheckpointSpacing = 10;
constexpr double kCheckpointAngle = 7.5 * kDegree;
/// A bank builds up over this share of its radius, half of it before the arc begins.
constexpr double kBankRamp = 1.0;
constexpr double kBeyondWalls = 3;
constexpr double kKerbLead = 10;
constexpr double kClosingTolerance = 1e-3;

// The slope is zero at both ends, so heights and banks join without a kink; a quarter of the way
// gives 0.156.
double ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// The pose `along` metres into a piece.
CourseLayout::Piece advanced(CourseLayout::Piece piece, double along) {
    const double from = piece.heading;
    if (piece.radius == 0) {
        piece.x -= along * std::sin(from);
        piece.z -= along * std::cos(from);
    } else {
        // Heading 0 looks along -z and a positive radius turns left. A quarter turn of radius 100
        // from there moves x by -100 and z by -100.
        piece.heading += along / piece.radius;
        piece.x += piece.radius * (std::cos(piece.heading) - std::cos(from));
        piece.z -= piece.radius * (std::sin(piece.heading) - std::sin(from));
    }
    piece.y += piece.rise * ease(along / piece.length);
    piece.start += along;
    return piece;
}

/// The interval of `cuts` that holds `value`, or the nearest one.
std::size_t interval_of(const std::vector<double>& cuts, double value) {
    // The outer cuts are left out of the search, so values beyond them fall into the first or last
    // interval. With cuts 0, 10 and 20, a value of 10 gives interval 1, and so does 25.
    return std::upper_bound(cuts.begin() + 1, cuts.end() - 1, value) - cuts.begin() - 1;
}

// Outside the cuts the result leaves the range 0 to 1, and ground then extends its outermost
// triangle.
float fraction_of(const std::vector<double>& cuts, std::size_t interval, double value) {
    return static_cast<float>((value - cuts[interval]) / (cuts[interval + 1] - cuts[interval]));
}

Vec3 to_vec(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

CourseLayout::CourseLayout(CourseSpec spec) : spec_(std::move(spec)) {
    place_pieces();
    fit_straights();
    // The lap starts at the origin, so the end position is itself the gap. Height counts too: the
    // rises must add up to nothing.
    const double gap = std::hypot(end_.x, end_.y, end_.z);
    // Whole turns drop out, so a plain loop and a figure of eight both pass.
    const double twist = std::remainder(end_.heading - kStartHeading, kTurn);
    if (pieces_.empty() || gap > kClosingTolerance || std::abs(twist) > kClosingTolerance) {
        throw std::invalid_argument("course " + spec_.name + " does not close");
    }
    cut_rows();
    cut_columns();
}

// Runs a second time after the straights are fitted, and so starts from a clean state.
void CourseLayout::place_pieces() {
    pieces_.clear();
    end_ = {};
    end_.heading = kStartHeading;
    for (const CoursePiece& piece : spec_.pieces) {
        // Only the piece's own description is replaced; the position, heading and distance reached
        // so far stay in end_.
        static_cast<CoursePiece&>(end_) = piece;
        pieces_.push_back(end_);
        end_ = advanced(end_, piece.length);
    }
    length_ = end_.start;
}

/// Two straights that are not parallel can take up any gap between the lap's end and its start.
void CourseLayout::fit_straights() {
    std::vector<std::size_t> fitted;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].length == CoursePiece::kFitted) {
            fitted.push_back(i);
        }
    }
    // With any other number of fitted pieces nothing is stretched, and the constructor's test
    // decides whether the lap closes.
    if (fitted.size() != 2) {
        return;
    }
    const double a = pieces_[fitted[0]].heading;
    const double b = pieces_[fitted[1]].heading;
    // A straight of heading h moves the end by -sin h in x and -cos h in z per metre, and these
    // are the solutions of the two equations that bring it to zero. With headings of 0 and a
    // quarter turn and an end at x 30, z 40, the straights grow by 40 and 30.
    spec_.pieces[fitted[0]].length +=
        (end_.x * std::cos(b) - end_.z * std::sin(b)) / std::sin(a - b);
    spec_.pieces[fitted[1]].length +=
        (end_.z * std::sin(a) - end_.x * std::cos(a)) / std::sin(a - b);
    place_pieces();
}

void CourseLayout::cut_rows() {
    for (const Piece& piece : pieces_) {
        const double angle = piece.radius == 0 ? 0 : piece.length / std::abs(piece.radius);
        const double wanted = std::max(piece.length / kCheckpointSpacing, angle / kCheckpointAngle);
        // The stricter of the two spacings wins: an arc of 30 m at radius 50 needs 3 by length but
        // 5 by angle. The small deduction keeps a rounding error from adding a checkpoint to an
        // exact multiple.
        const int count = static_cast<int>(std::ceil(wanted - 1e-6)) * spec_.rows_per_checkpoint;
        for (int i = 0; i < count; ++i) {
            // Each piece begins on a row, so no quad spans a straight and an arc.
            rows_.push_back(piece.start + piece.length * i / count);
        }
    }
    rows_.push_back(length_);
}

void CourseLayout::cut_columns() {
    const double edge = half_width();
    const double kerb = edge + kKerbWidth;
    const double outer = (spec_.pits ? pit::kOuterWall : -left_wall()) + kBeyondWalls;
    columns_ = {-outer, -kerb, -edge, -edge / 2, 0, edge / 2, edge, kerb, outer};
    if (spec_.pits) {
        // The cuts must rise for interval_of, so the island's right edge has to lie between the
        // kerb and the outer edge. This cut lets patch tell the island from the lane beside it.
        columns_.insert(columns_.end() - 1, pit::kIslandRight);
    }
}

double CourseLayout::wrap(double distance) const {
    // On a lap of 1000 m, -5 becomes 995; from_start_line turns 995 back into -5.
    return distance - length_ * std::floor(distance / length_);
}

double CourseLayout::from_start_line(double distance) const {
    return std::remainder(distance, length_);
}

const CourseLayout::Piece& CourseLayout::piece_at(double distance) const {
    // The first piece starts at 0 and a wrapped distance is never less, so there is a piece before
    // the one found.
    return *(std::ranges::upper_bound(pieces_, wrap(distance), {}, &Piece::start) - 1);
}

// Sums over the pieces because a bank reaches beyond its arc. At radius 100 it starts 50 m before
// the arc and is full 50 m into it; an arc of only 50 m gets no further than 0.69 of its bank.
// Distances are not wrapped here, so a banked arc must keep half its radius clear of the lap line.
double CourseLayout::tilt_at(double distance) const {
    double tilt = 0;
    for (const Piece& piece : pieces_) {
        if (piece.bank_degrees == 0) {
            continue;
        }
        const double ramp = kBankRamp * std::abs(piece.radius);
        const double into = (distance - piece.start) / ramp + 0.5;
        const double share = ease(into) - ease(into - piece.length / ramp);
        // A left turn raises the right side, so the road leans into the corner.
        tilt += share * std::copysign(std::tan(piece.bank_degrees * kDegree), piece.radius);
    }
    return tilt;
}

CoursePose CourseLayout::pose(double distance) const {
    const Piece& piece = piece_at(distance);
    const Piece here = advanced(piece, wrap(distance) - piece.start);
    const double s = std::sin(here.heading);
    const double c = std::cos(here.heading);
    return {to_vec(here.x, here.y, here.z),
            to_vec(-s, 0, -c),
            to_vec(c, 0, -s),
            here.heading,
            here.radius,
            tilt_at(here.start)};
}

Vec3 CourseLayout::at(double distance, double lateral) const {
    const CoursePose centre = pose(distance);
    // The tilt is a rise per metre to the right, so the offset stays exact when seen from above:
    // 10 m at a tilt of 0.1 is 1 m higher.
    const Vec3 across{centre.right.x, static_cast<float>(centre.tilt), centre.right.z};
    return centre.position + across * static_cast<float>(lateral);
}

Vec3 CourseLayout::ground(double distance, double lateral) const {
    const std::size_t row = interval_of(rows_, wrap(distance));
    const std::size_t column = interval_of(columns_, lateral);
    const float along = fraction_of(rows_, row, wrap(distance));
    const float across = fraction_of(columns_, column, lateral);
    const Vec3 near_right = at(rows_[row], columns_[column + 1]);
    // The last row lies at the lap's length, which wraps to 0, so the mesh closes on its own first
    // row.
    const Vec3 far_left = at(rows_[row + 1], columns_[column]);
    // The quad is split from its near right to its far left corner, and each half is a flat
    // triangle.
    if (along + across <= 1) {
        const Vec3 near_left = at(rows_[row], columns_[column]);
        return near_left + (near_right - near_left) * across + (far_left - near_left) * along;
    }
    const Vec3 far_right = at(rows_[row + 1], columns_[column + 1]);
    return far_right + (far_left - far_right) * (1 - across) +
           (near_right - far_right) * (1 - along);
}

bool CourseLayout::beside_pits(double distance) const {
    // A signed offset lets one comparison cover a stretch that runs across the start line.
    const double offset = from_start_line(distance);
    return spec_.pits && offset > pit::kOpenStart && offset < pit::kCloseEnd;
}

GroundPatch CourseLayout::patch(double distance, double lateral) const {
    // A whole quad is of one kind, which its middle decides.
    const std::size_t row = interval_of(rows_, wrap(distance));
    const std::size_t column = interval_of(columns_, lateral);
    distance = (rows_[row] + rows_[row + 1]) / 2;
    lateral = (columns_[column] + columns_[column + 1]) / 2;

    std::uint8_t flags = 0;
    for (const FlagZone& zone : spec_.zones) {
        // Overlapping zones add their flags. The distance lies within one lap, so a zone across
        // the lap line has to be given as two.
        flags |= distance >= zone.from && distance < zone.to ? zone.flags : 0;
    }
    if (std::abs(lateral) < half_width()) {
        return {GroundKind::road, spec_.road, flags};
    }
    // Tested before the kerbs, so the pit side has none while the pits are open.
    if (lateral > 0 && beside_pits(distance)) {
        if (lateral < pit::kIslandRight) {
            // A strip of another material keeps the back of a long grid out of the pit entry.
            return {GroundKind::pit_lane, RoadMaterial::paving, flags};
        }
        flags |= course::road_flag::pit_lane;
        return {GroundKind::pit_lane, spec_.road, flags};
    }
    // Looking 10 m both ways starts the kerb before the corner and ends it after.
    const bool at_corner =
        piece_at(distance - kKerbLead).radius != 0 || piece_at(distance + kKerbLead).radius != 0;
    if (spec_.kerbs && at_corner && std::abs(lateral) < half_width() + kKerbWidth) {
        return {GroundKind::kerb, RoadMaterial::kerb, flags};
    }
    return {GroundKind::verge, spec_.verge, flags};
}

CourseLayout::Place CourseLayout::locate(float x, float z) const {
    Place nearest;
    double best = INFINITY;
    for (const Piece& piece : pieces_) {
        const double s = std::sin(piece.heading);
        const double c = std::cos(piece.heading);
        const double right = (x - piece.x) * c - (z - piece.z) * s;
        double along = -(x - piece.x) * s - (z - piece.z) * c;
        if (piece.radius != 0) {
            const double radius = std::abs(piece.radius);
            // The angle is taken about the arc's centre: on a left turn of radius 100, a point 100
            // m ahead and 100 m to the left is a quarter turn in, or 157 m. An angle here ends at
            // half a turn, so a longer arc has to be split.
            along = radius * std::atan2(along, radius + (piece.radius > 0 ? right : -right));
        }
        // Clamping keeps the foot on this piece, so a point past its end is measured to the end,
        // and the neighbouring piece can win.
        const Piece foot = advanced(piece, std::clamp(along, 0.0, piece.length));
        const double away = std::hypot(x - foot.x, z - foot.z);
        if (away < best) {
            best = away;
            const double side =
                (x - foot.x) * std::cos(foot.heading) - (z - foot.z) * std::sin(foot.heading);
            nearest = {wrap(foot.start), std::copysign(away, side)};
        }
    }
    return nearest;
}

std::vector<double> CourseLayout::checkpoints() const {
    std::vector<double> distances;
    // The last row is left out, being the start line again.
    for (std::size_t row = 0; row + 1 < rows_.size(); row += spec_.rows_per_checkpoint) {
        distances.push_back(rows_[row]);
    }
    return distances;
}

double CourseLayout::right_wall(double distance) const {
    if (!beside_pits(distance)) {
        return -left_wall();
    }
    const double offset = from_start_line(distance);
    const double opened = (offset - pit::kOpenStart) / (pit::kOpenEnd - pit::kOpenStart);
    const double unclosed = (pit::kCloseEnd - offset) / (pit::kCloseEnd - pit::kCloseStart);
    // The wall moves out in a straight line, holds at the pit's outer wall and comes back; halfway
    // through the opening it stands midway between the two.
    return std::lerp(-left_wall(), pit::kOuterWall, std::min({opened, unclosed, 1.0}));
}

CourseWall CourseLayout::pit_island() const {
    CourseWall island{CourseWall::Kind::pit_island, {}};
    const double span = pit::kIslandEnd - pit::kIslandStart;
    const int steps = static_cast<int>(std::ceil(span / kCheckpointSpacing));
    const auto add = [&](int step, double lateral) {
        const double distance = wrap(pit::kIslandStart + span * step / steps);
        island.points.push_back({ground(distance, lateral), distance});
    };
    const double tip = (pit::kIslandLeft + pit::kIslandRight) / 2;
    // The outline goes forward along the left side and back along the right, with a single point
    // at each tip. A span of 95 m makes 10 steps and 20 points.
    for (int step = 0; step < steps; ++step) {
        add(step, step == 0 ? tip : pit::kIslandLeft);
    }
    for (int step = steps; step > 0; --step) {
        add(step, step == steps ? tip : pit::kIslandRight);
    }
    return island;
}

std::vector<CourseWall> CourseLayout::walls() const {
    CourseWall left{CourseWall::Kind::left, {}};
    CourseWall right{CourseWall::Kind::right, {}};
    for (const double distance : checkpoints()) {
        left.points.push_back({ground(distance, left_wall()), distance});
        right.points.push_back({ground(distance, right_wall(distance)), distance});
    }
    // Run backwards, the left wall has the road on its left hand, as the right wall and the
    // island's outline have.
    std::ranges::reverse(left.points);
    std::vector<CourseWall> all{left, right};
    if (spec_.pits) {
        all.push_back(pit_island());
    }
    return all;
}

CourseLayout::Place CourseLayout::grid_slot(int slot) const {
    constexpr double kPole = -6.3;
    constexpr double kSpacing = 8;
    // Slot 0 stands 6.3 m before the line on the left, slot 1 at 14.3 m on the right; wrapping
    // puts both at the end of the lap.
    return {wrap(kPole - kSpacing * slot), slot % 2 == 0 ? -kLaneOffset : kLaneOffset};
}

}  // namespace trov::sample
