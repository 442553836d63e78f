/*
 * Turns a layer's moving parts into glTF nodes and animation channels. Each source node becomes a
 * parent of its draws, and a draw holds either a still mesh, one turning child, or one child per
 * piece for flipbooks and waves. The nodes carry the time-zero pose, taken from a copy of the
 * animators that is reset before anything is written. Motion is worked out in closed form from
 * that pose: a spin is sampled at fixed fractions of a turn, while flipbooks and waves are first
 * cut into intervals in which one piece shows, then turned into scale and weight channels.
 * Children are added before their parents, because a parent's JSON lists their indices.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "model/gltf/export/export_state.h"
#include "model/gltf/json_text.h"

namespace trov::gltf {
namespace {

using Animator = zvm1::MovingParts::Animator;
using Draw = zvm1::MovingParts::Draw;

using Kinds = zvm1::Zvm1::Animator;

constexpr std::uint16_t kAngle = Kinds::kAngle;
constexpr std::uint16_t kSpinX = Kinds::kTurnX;
constexpr std::uint16_t kSpinY = Kinds::kTurnY;
constexpr std::uint16_t kSpinZ = Kinds::kTurnZ;
constexpr std::uint16_t kFlipbook = Kinds::kFlip;
constexpr std::uint16_t kWave = Kinds::kWave;
/// Pi as the game's tools have always written it. An angle is multiplied by it first and then
/// divided by 360, which can round apart from multiplying by a half degree.
constexpr double kPi = 3.14159265358979;
// A spin gets a key for each 45 degrees. Viewers turn the shorter way between two rotations, so
// keys half a turn or more apart would lose the direction. The factor 0.125f in spin_children is
// the inverse of this number and has to change with it.
constexpr float kKeysPerPeriod = 8;
/// A channel that would need more keys than this (a part that spins or flips absurdly fast,
/// or whose values are not finite) is left at its time-zero pose.
constexpr double kMaxKeys = 10000;
/// Flipbook frame numbers are counted in 32 bits, as the game steps them; beyond that a value
/// has lost its single frames, and the game's frame stands still.
constexpr double kFrameRange = 2147483648.0;

const char* kind_name(std::uint16_t kind) {
    switch (kind) {
    case kSpinX:
        return "spinX";
    case kSpinY:
        return "spinY";
    case kSpinZ:
        return "spinZ";
    case kFlipbook:
        return "flipbook";
    case kWave:
        return "wave";
    default:
        return "other";
    }
}

bool spins(std::uint16_t kind) {
    return kind == kSpinX || kind == kSpinY || kind == kSpinZ;
}

// Seconds until the motion repeats, or 0 for one that stands still: a zero, NaN or infinite speed,
// an empty flipbook range, or another kind. The sign of the speed is dropped here and matters only
// when keys are made. A spin of -90 degrees a second gives 4, and a flipbook over frames 2 to 6 at
// 8 a second gives 0.5.
float period_of(const Animator& a) {
    if (a.speed == 0 || std::isnan(a.speed)) {
        return 0;
    }
    const float s = std::abs(a.speed);
    if (a.type == kAngle || spins(a.type)) {
        return 360 / s;
    }
    if (a.type == kFlipbook) {
        return a.end > a.first ? static_cast<float>(a.end - a.first) / s : 0;
    }
    return a.type == kWave ? 1 / s : 0;
}

std::string animator_list(const std::vector<Animator>& animators) {
    std::string out = ",\"animators\":[";
    for (std::size_t i = 0; i < animators.size(); ++i) {
        const Animator& a = animators[i];
        out += i == 0 ? "{" : ",{";
        out += "\"kind\":\"" + std::string(kind_name(a.type)) +
               "\",\"type\":" + std::to_string(a.type) + ",\"speed\":" + number(a.speed) +
               ",\"start\":" + number(a.start);
        // The end is exclusive: period_of and flipbook_intervals both take end - first as the
        // number of frames.
        if (a.type == kFlipbook) {
            out += ",\"first\":" + std::to_string(a.first) + ",\"end\":" + std::to_string(a.end);
        }
        out += "}";
    }
    return out + "]";
}

// A stretch of time, in seconds, during which one piece shows. The piece counts from the draw's
// first and may lie outside its list, in which case no chunk shows. The weights are the morph
// weight at both ends and stay 0 for flipbooks. Times are rounded to float here, so a very short
// stretch can end where it starts, which the channel builders have to cope with.
struct Interval {
    float from = 0;
    float to = 0;
    std::int64_t piece = 0;
    float weight_from = 0;
    float weight_to = 0;
};

/// One draw's animator with its time-zero state.
struct Motion {
    Animator animator;
    float value = 0;
    std::uint32_t output = 0;
    float period = 0;
};

class MovingPartsExport {
public:
    // Needs a layer whose moving_parts is not null, which write_moving_parts checks first. The
    // reset runs on a separate object that holds only the animators, so the layer's own state is
    // left as it was.
    explicit MovingPartsExport(ExportState& state)
        : state_(state),
          parts_(*state.layer.layer->moving_parts),
          seconds_(state.animation_seconds) {
        zvm1::MovingParts zero;
        zero.animators = parts_.animators;
        zero.reset();
        values_ = zero.values;
        outputs_ = zero.outputs;
    }

    // The piece cache is emptied before and after, so no entry passes between the moving parts and
    // the rest of the layer. The animator list goes into the layer's extras, where the animator
    // index in a draw's extras can be looked up.
    void write() {
        state_.layer.layer_extras += animator_list(parts_.animators);
        state_.layer.piece_cache.clear();
        std::vector<std::int32_t> nodes;
        for (const zvm1::MovingParts::Node& node : parts_.nodes) {
            nodes.push_back(write_node(node));
        }
        std::string body = "\"name\":\"moving parts\"";
        if (!nodes.empty()) {
            body += ",\"children\":[" + join(nodes) + "]";
        }
        body += ",\"extras\":{\"trov\":{\"movingParts\":true}}";
        state_.layer.extra_children.push_back(state_.nodes.add_node(body));
        state_.layer.piece_cache.clear();
    }

private:
    std::int32_t write_node(const zvm1::MovingParts::Node& node) {
        const std::string name = "node" + std::to_string(static_cast<std::uint32_t>(node.node));
        std::vector<std::int32_t> draws;
        for (std::size_t j = 0; j < node.draws.size(); ++j) {
            draws.push_back(write_draw(node.draws[j], name + " draw " + std::to_string(j)));
        }
        std::string body = "\"name\":" + quoted(name);
        if (!draws.empty()) {
            body += ",\"children\":[" + join(draws) + "]";
        }
        body += ",\"extras\":{\"trov\":{\"node\":" +
                std::to_string(static_cast<std::uint32_t>(node.node)) +
                ",\"lod\":" + std::to_string(node.lod) + "}}";
        return state_.nodes.add_node(body);
    }

    // An index that is negative or past the animator list leaves a default Motion with value and
    // output 0. The index is checked against the animators alone, so reset must leave one value
    // and one output for each of them.
    Motion motion_of(const Draw& draw) const {
        Motion m;
        if (draw.animator >= 0 &&
            static_cast<std::size_t>(draw.animator) < parts_.animators.size()) {
            m.animator = parts_.animators[draw.animator];
            m.value = values_[draw.animator];
            m.output = outputs_[draw.animator];
        }
        m.period = period_of(m.animator);
        return m;
    }

    // The placement stays on the draw's own node and the motion goes to children, because glTF
    // does not allow an animated node to carry a matrix. Kinds that neither spin nor switch
    // pieces, kAngle among them, get the first piece as a still mesh.
    std::int32_t write_draw(const Draw& draw, const std::string& name) {
        const Motion motion = motion_of(draw);
        std::string body = "\"name\":" + quoted(name);
        if (draw.placed) {
            body += turned_matrix(draw.transform);
        }
        const std::string extras =
            ",\"extras\":{\"trov\":{\"draw\":{\"animator\":" + std::to_string(draw.animator) +
            ",\"placed\":" + (draw.placed ? "true" : "false") + ",\"morph\":" + number(draw.morph) +
            ",\"base\":" + std::to_string(static_cast<std::uint32_t>(draw.base)) +
            ",\"pieces\":" + std::to_string(draw.pieces.size()) + "}}}";
        const std::uint16_t kind = motion.animator.type;
        if (spins(kind)) {
            body += spin_children(draw, name, motion);
        } else if (kind == kFlipbook || kind == kWave) {
            body += chunk_children(draw, name, motion);
        } else if (!draw.pieces.empty()) {
            const MeshRef mesh = export_piece(state_, draw.pieces.front(), name, false);
            if (mesh.index >= 0) {
                body += ",\"mesh\":" + std::to_string(mesh.index);
            }
        }
        return state_.nodes.add_node(body + extras);
    }

    // A unit quaternion in glTF's order x, y, z, w. X and Z turn about the negative axis and Y
    // about the positive one. For kSpinX and 90 degrees the half angle is 0.785 radians, which
    // gives (-0.7071, 0, 0, 0.7071).
    static std::array<float, 4> rotation(std::uint16_t kind, float angle) {
        const double half = angle * kPi / 360;  // half the angle, in radians
        const double s = std::sin(half);
        const double c = std::cos(half);
        const double axis[3] = {kind == kSpinX ? -1.0 : 0.0, kind == kSpinY ? 1.0 : 0.0,
                                kind == kSpinZ ? -1.0 : 0.0};
        return {static_cast<float>(axis[0] * s), static_cast<float>(axis[1] * s),
                static_cast<float>(axis[2] * s), static_cast<float>(c)};
    }

    // The gate for all channels. Without a period, an exported length or finite numbers, the
    // time-zero pose is all that gets written.
    bool animates(const Motion& m) const {
        return m.period > 0 && seconds_ > 0 && std::isfinite(m.value) &&
               std::isfinite(m.animator.speed);
    }

    std::string spin_children(const Draw& draw, const std::string& name, const Motion& m) {
        const std::int32_t mesh =
            draw.pieces.empty() ? -1 : export_piece(state_, draw.pieces.front(), name, false).index;
        // For spins the output word holds the bits of a float, the starting angle in degrees.
        // Flipbooks read the same word as an integer in chunk_children.
        const float a0 = std::bit_cast<float>(m.output);
        const std::uint16_t kind = m.animator.type;
        const auto q0 = rotation(kind, a0);
        std::string body =
            "\"name\":" + quoted(name + " turn") + ",\"rotation\":" + list(q0.data(), 4);
        if (mesh >= 0) {
            body += ",\"mesh\":" + std::to_string(mesh);
        }
        body += ",\"extras\":{\"trov\":{\"piece\":0}}";
        const std::int32_t turn = state_.nodes.add_node(body);
        // A period of 0 makes this infinite or NaN, which does no harm because animates refuses
        // such a motion. The limit on it also bounds the loop below.
        const double keys = kKeysPerPeriod * static_cast<double>(seconds_) / m.period;
        if (animates(m) && std::isfinite(a0) && keys <= kMaxKeys) {
            Channel channel{turn, "rotation", {}, {}, false};
            for (std::int64_t k = 0;; ++k) {
                // Times are computed from k, not summed, so rounding does not build up, and the
                // last key falls exactly on the exported end. At 90 degrees a second over 1.2
                // seconds the period is 4, the keys lie at 0, 0.5, 1 and 1.2, and the angles are
                // a0 plus 0, 45, 90 and 108.
                const float t = std::min(seconds_, (m.period * static_cast<float>(k)) * 0.125f);
                const auto q = rotation(kind, std::fma(m.animator.speed, t, a0));
                channel.times.push_back(t);
                channel.values.insert(channel.values.end(), q.begin(), q.end());
                if (t >= seconds_) {
                    break;
                }
            }
            state_.channels.push_back(std::move(channel));
        }
        return ",\"children\":[" + std::to_string(turn) + "]";
    }

    /// How many steps the frame or phase takes over the exported time.
    double steps_over_time(const Motion& m, double n) const {
        return std::abs(static_cast<double>(m.animator.speed) * n) * seconds_;
    }

    // Cuts the exported time wherever the frame number changes. An empty result means no
    // animation, and the chunks keep their time-zero scale.
    std::vector<Interval> flipbook_intervals(const Motion& m, std::int32_t base) const {
        std::vector<Interval> out;
        const Animator& a = m.animator;
        const std::int64_t frames = std::int64_t{a.end} - a.first;
        // Adding a half makes floor pick the nearest frame. A value of 2 starts at 2.5 and, at 10
        // frames a second, reaches 3 after 0.05 seconds and 4 after 0.15.
        const double x = static_cast<double>(m.value) + 0.5;
        if (!animates(m) || frames < 1 || steps_over_time(m, 1) > kMaxKeys ||
            !(std::abs(x) < kFrameRange)) {
            return out;
        }
        const double r = a.speed;
        const double length = seconds_;
        double t = 0;
        for (std::int64_t k = 0; t < length; ++k) {
            // The k-th whole number that x meets in its direction of travel. Starting from ceil(x)
            // - 1 when running backwards keeps an x that is already whole from giving a first
            // stretch of no length.
            const double u = r > 0 ? std::floor(x) + 1 + static_cast<double>(k)
                                   : std::ceil(x) - 1 - static_cast<double>(k);
            const double b = (u - x) / r;
            const double e = std::min(b, length);
            // The frame is read at the middle of the stretch, since at either end x is a whole
            // number or nearly so and rounding could pick the neighbour.
            const auto f = static_cast<std::int64_t>(std::floor(x + (t + e) * r * 0.5)) - a.first;
            // The second modulo brings negative remainders into range, so a backward flipbook
            // wraps to its last frame: with 4 frames, f = -1 becomes 3.
            const std::int64_t piece = a.first + ((f % frames) + frames) % frames - base;
            out.push_back({static_cast<float>(t), static_cast<float>(e), piece, 0, 0});
            t = b;
        }
        return out;
    }

    // As for flipbooks, but the phase is scaled by the number of pieces, so one unit of x is one
    // piece and its fraction is the morph weight. With 4 pieces, speed 0.5 and value 0, piece 0
    // runs from weight 0 to 1 in the first half second, then piece 1 follows. At speed -0.5 piece
    // 3 comes first and runs from 1 to 0.
    std::vector<Interval> wave_intervals(const Motion& m, std::int64_t n) const {
        std::vector<Interval> out;
        if (!animates(m) || n == 0 || steps_over_time(m, static_cast<double>(n)) > kMaxKeys) {
            return out;
        }
        const double x = static_cast<double>(m.value) * static_cast<double>(n);
        const double r = static_cast<double>(m.animator.speed) * static_cast<double>(n);
        const double length = seconds_;
        double t = 0;
        for (std::int64_t k = 0; t < length; ++k) {
            const double u = r > 0 ? std::floor(x) + 1 + static_cast<double>(k)
                                   : std::ceil(x) - 1 - static_cast<double>(k);
            const double b = (u - x) / r;
            const double e = std::min(b, length);
            // Rounding can put a boundary at or before the current time; such a stretch is dropped
            // and the next k is tried.
            if (e > t) {
                const double p = std::floor(x + r * (t + e) * 0.5);
                const auto whole = static_cast<std::int64_t>(p);
                const std::int64_t piece = ((whole % n) + n) % n;
                // The weights are measured from the unwrapped p, not from the piece number, so
                // they stay between 0 and 1, up to rounding, after many rounds.
                out.push_back({static_cast<float>(t), static_cast<float>(e), piece,
                               static_cast<float>(std::fma(r, t, x) - p),
                               static_cast<float>(std::fma(r, e, x) - p)});
                t = e;
            }
        }
        return out;
    }

    // Shows or hides one chunk by a scale of 1 or 0. A key is written only where visibility
    // changes, so each value has to hold until the next key, without blending. A piece seen only
    // in the second of three stretches gets 0, 1, 0 at their starts and a last 0 at the end.
    Channel scale_channel(std::int32_t node, const std::vector<Interval>& intervals,
                          std::int64_t piece) const {
        Channel c{node, "scale", {}, {}, true};
        for (const Interval& interval : intervals) {
            const bool shown = interval.piece == piece;
            if (!c.times.empty() && (c.values.back() != 0) == shown) {
                continue;
            }
            // Key times must strictly increase. When two starts round to the same float, the later
            // state replaces the earlier one.
            if (!c.times.empty() && interval.from <= c.times.back()) {
                c.times.pop_back();
                c.values.resize(c.values.size() - 3);
            }
            const float value = shown ? 1.0f : 0.0f;
            c.times.push_back(interval.from);
            c.values.insert(c.values.end(), {value, value, value});
        }
        if (!c.times.empty() && seconds_ > c.times.back()) {
            const float last = c.values.back();
            c.times.push_back(seconds_);
            c.values.insert(c.values.end(), {last, last, last});
        }
        return c;
    }

    // Two keys for each stretch in which the piece shows, blended linearly. Between stretches the
    // weight drifts from one to the next unseen, as scale_channel hides the chunk then.
    Channel weight_channel(std::int32_t node, const std::vector<Interval>& intervals,
                           std::int64_t piece, float period) const {
        Channel c{node, "weights", {}, {}, false};
        for (const Interval& interval : intervals) {
            if (interval.piece != piece) {
                continue;
            }
            float start = interval.from;
            if (!c.times.empty() && interval.from <= c.times.back()) {
                // With a single piece, one stretch starts where the last ended, and the weight
                // must jump at that moment. The start is moved by a thousandth of a period: with a
                // period of 2, weight 1 at 2 seconds is followed by 0 at 2.002.
                start = std::fma(period, 0.001f, c.times.back());
            }
            if (start >= interval.to) {
                continue;
            }
            c.times.insert(c.times.end(), {start, interval.to});
            c.values.insert(c.values.end(), {interval.weight_from, interval.weight_to});
        }
        // Holds the first and last weights out to both ends, so the channel spans the whole
        // exported time.
        if (!c.times.empty() && c.times.front() > 0) {
            c.times.insert(c.times.begin(), 0.0f);
            c.values.insert(c.values.begin(), c.values.front());
        }
        if (!c.times.empty() && seconds_ > c.times.back()) {
            c.times.push_back(seconds_);
            c.values.push_back(c.values.back());
        }
        return c;
    }

    std::string chunk_children(const Draw& draw, const std::string& name, const Motion& m) {
        const bool wave = m.animator.type == kWave;
        const auto n = static_cast<std::int64_t>(draw.pieces.size());
        std::int64_t shown = -1;
        float weight = 0;
        if (!wave) {
            // The low 16 bits are the frame number, counted from the draw's base. A frame outside
            // the pieces leaves shown at -1, and the chunks all start hidden.
            const std::int64_t frame = (m.output & 0xFFFF) - std::int64_t{draw.base};
            shown = frame >= 0 && frame < n ? frame : -1;
        } else if (n > 0) {
            // A phase of 0.6 over 4 pieces gives 2.4: piece 2 at weight 0.4. A phase of exactly 1
            // would give piece 4, so the index is held to the last piece, whose weight then comes
            // out as 1.
            const float c = std::clamp(std::bit_cast<float>(m.output), 0.0f, 1.0f);
            const float scaled = c * static_cast<float>(n);
            shown = std::min(static_cast<std::int64_t>(scaled), n - 1);
            weight = scaled - static_cast<float>(shown);
        }
        const std::vector<Interval> intervals =
            wave ? wave_intervals(m, n) : flipbook_intervals(m, draw.base);

        std::vector<std::int32_t> chunks;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::string chunk = name + " chunk " + std::to_string(i);
            const MeshRef mesh = export_piece(state_, draw.pieces[i], chunk, wave);
            // A piece without a mesh is skipped but keeps its number, so the chunks after it still
            // match the intervals.
            if (mesh.index < 0) {
                continue;
            }
            std::string body =
                "\"name\":" + quoted(chunk) + ",\"mesh\":" + std::to_string(mesh.index);
            if (i != shown) {
                body += ",\"scale\":[0,0,0]";
            }
            const bool weighted = wave && mesh.morph_target;
            if (weighted) {
                body += ",\"weights\":[" + number(i == shown ? weight : 0) + "]";
            }
            body += ",\"extras\":{\"trov\":{\"piece\":" + std::to_string(i) + "}}";
            const std::int32_t node = state_.nodes.add_node(body);
            chunks.push_back(node);
            add_chunk_channels(node, intervals, i, weighted, m.period);
        }
        return chunks.empty() ? "" : ",\"children\":[" + join(chunks) + "]";
    }

    // A piece that no interval names gets no channel and keeps the scale its node was written
    // with. Weights are left out when weight_channel finds no stretch long enough for two keys.
    void add_chunk_channels(std::int32_t node, const std::vector<Interval>& intervals,
                            std::int64_t piece, bool weighted, float period) {
        const bool used = std::ranges::any_of(
            intervals, [&](const Interval& interval) { return interval.piece == piece; });
        if (!used) {
            return;
        }
        state_.channels.push_back(scale_channel(node, intervals, piece));
        if (weighted) {
            Channel weights = weight_channel(node, intervals, piece, period);
            if (!weights.times.empty()) {
                state_.channels.push_back(std::move(weights));
            }
        }
    }

    ExportState& state_;
    const zvm1::MovingParts& parts_;
    float seconds_;
    std::vector<float> values_;
    std::vector<std::uint32_t> outputs_;
};

}  // namespace

// With no nodes nothing is written, not even the animator list in the layer's extras.
void write_moving_parts(ExportState& state) {
    const zvm1::MovingParts* parts = state.layer.layer->moving_parts;
    if (!parts || parts->nodes.empty()) {
        return;
    }
    MovingPartsExport(state).write();
}

}  // namespace trov::gltf
