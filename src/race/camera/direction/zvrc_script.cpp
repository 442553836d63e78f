#include "race/camera/direction/zvrc_script.h"

#include <algorithm>
#include <cmath>

#include "core/bytes/byte_reader.h"
#include "core/bytes/format_error.h"
#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr char kMagic[] = "ZVRC";
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kRecordSize = 128;
constexpr std::uint32_t kMaxRecords = 1024;
constexpr std::uint32_t kMaxPoints = 4096;
constexpr std::size_t kMaxCollected = 32;
/// Lap quotients from 2^31 on have no int, and no console lap count either.
constexpr float kMostWholeLaps = 2147483648.0f;
/// Periods taken off one at a time before the rest are taken off at once.
constexpr int kMostIdlePeriods = 64;

// Offsets within a shot record.
constexpr std::size_t kFlags = 0;
constexpr std::size_t kStart = 4;
constexpr std::size_t kEnd = 8;
constexpr std::size_t kDuration = 12;
constexpr std::size_t kMount = 24;
constexpr std::size_t kFlagValue = 28;
constexpr std::size_t kZoomMin = 40;
constexpr std::size_t kZoomMax = 44;
constexpr std::size_t kZoomCurve = 52;
constexpr std::size_t kEyeCurves = 64;
constexpr std::size_t kLookCurves = 88;
constexpr std::size_t kDissolve = 100;

/// A missing curve, or one whose count would not fit, is empty.
ZvrcCurve read_curve(ByteSpan block, std::uint32_t offset) {
    ZvrcCurve curve;
    if (offset == 0 || !fits(block, offset, 4)) {
        return curve;
    }
    const std::uint32_t count = read_u32(block, offset);
    if (count > kMaxPoints || !fits(block, offset + 4, std::uint64_t{count} * 8)) {
        throw FormatError("ZVRC curve out of range");
    }
    ByteReader in(slice(block, offset + 4, std::uint64_t{count} * 8));
    curve.points.resize(count);
    for (auto& [key, value] : curve.points) {
        key = in.f32();
        value = in.f32();
    }
    return curve;
}

ZvrcRecord read_record(ByteSpan block, std::uint64_t at) {
    if (!fits(block, at, kRecordSize)) {
        throw FormatError("ZVRC record out of range");
    }
    const ByteSpan record = slice(block, at, kRecordSize);
    const auto curve = [&](std::size_t field) {
        return read_curve(block, read_u32(record, field));
    };
    return {.flags = read_u32(record, kFlags),
            .start = read_f32(record, kStart),
            .end = read_f32(record, kEnd),
            .duration = read_f32(record, kDuration),
            .mount = read_le<std::int32_t>(record, kMount),
            .zoom_min = read_f32(record, kZoomMin),
            .zoom_max = read_f32(record, kZoomMax),
            .dissolve = read_f32(record, kDissolve),
            .flag_value = read_f32(record, kFlagValue),
            .zoom = curve(kZoomCurve),
            .eye_x = curve(kEyeCurves),
            .eye_y = curve(kEyeCurves + 4),
            .eye_z = curve(kEyeCurves + 8),
            .look_x = curve(kLookCurves),
            .look_y = curve(kLookCurves + 4),
            .look_z = curve(kLookCurves + 8)};
}

std::vector<ZvrcRecord> read_records(ByteSpan block, std::size_t count_at, std::size_t table_at) {
    const std::uint32_t count = read_u32(block, count_at);
    const std::uint64_t table = read_u32(block, table_at);
    std::vector<ZvrcRecord> records;
    for (std::uint64_t i = 0; i < count; ++i) {
        records.push_back(read_record(block, table + i * kRecordSize));
    }
    return records;
}

/// Lap distances in whole lap lengths, as the lap variants count them. Truncated toward zero.
std::int64_t whole_laps(float distance, float lap_length) {
    return saturate_cast<std::int64_t>(distance / lap_length);
}

/// The lap variants as the script's values give them, before any limit.
std::int64_t raw_variants(const ZvrcScript& script) {
    if (script.lap_length <= 0 || script.shots.empty()) {
        return 1;
    }
    const float lap = script.lap_length;
    const std::int64_t laps = whole_laps(script.span, lap) - whole_laps(script.shots[0].start, lap);
    return std::max<std::int64_t>(1, laps - 1);
}

/// The lap variants come from float quotients; a damaged or modded course must not turn them into
/// a count that the direction would loop over, nor into one no int can hold.
void check_values(const ZvrcScript& script) {
    const auto finite = [](const ZvrcRecord& shot) {
        return std::isfinite(shot.start) && std::isfinite(shot.end);
    };
    if (!std::isfinite(script.lap_length) || !std::isfinite(script.span) ||
        !std::ranges::all_of(script.shots, finite)) {
        throw FormatError("ZVRC value not finite");
    }
    if (script.lap_length <= 0 || script.shots.empty()) {
        return;
    }
    const auto out_of_range = [&](float distance) {
        return std::abs(distance / script.lap_length) >= kMostWholeLaps;
    };
    if (out_of_range(script.span) || out_of_range(script.shots[0].start) ||
        raw_variants(script) > ZvrcScript::kMaxVariants) {
        throw FormatError("ZVRC lap variants out of range");
    }
}

/// Where every shot has begun and ended: a distance past it finds nothing in this lap block.
float reach_of(const std::vector<ZvrcRecord>& shots) {
    float reach = shots[0].start;
    for (const ZvrcRecord& shot : shots) {
        reach = std::max({reach, shot.start, shot.end});
    }
    return reach;
}

/// Takes whole periods off a distance that lies past every shot. A script whose lap length is
/// tiny beside the course's distances would otherwise walk all its shots for every period.
float back_within(float d, float period, float reach) {
    for (int idle = 0; d >= reach && idle < kMostIdlePeriods; ++idle) {
        const float earlier = d - period;
        if (!(earlier < d)) {
            return d;
        }
        d = earlier;
    }
    if (d >= reach) {
        const double periods = std::floor((static_cast<double>(d) - reach) / period) + 1;
        d = static_cast<float>(static_cast<double>(d) - periods * period);
    }
    return d;
}

/// A binary search as if the shots were sorted by start, which a damaged script need not be.
std::size_t last_starting_by(const std::vector<ZvrcRecord>& shots, float d) {
    std::size_t low = 0;
    std::size_t high = shots.size();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (shots[middle].start <= d) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

float ZvrcCurve::eval(float x) const {
    const std::size_t n = points.size();
    if (n == 0) {
        return 0;
    }
    if (n == 1) {
        return points[0].second;
    }
    std::size_t i = 0;
    while (i < n - 2 && !(points[i + 1].first > x)) {
        ++i;
    }
    const auto [x0, y0] = points[i];
    const auto [x1, y1] = points[i + 1];
    if (x0 == x1) {
        return y0;
    }
    return y0 + (y1 - y0) * ((x - x0) / (x1 - x0));
}

Vec3 ZvrcRecord::position(float t) const {
    return {eye_x.eval(t), eye_y.eval(t), eye_z.eval(t)};
}

Vec3 ZvrcRecord::look(float t) const {
    return {look_x.eval(t), look_y.eval(t), look_z.eval(t)};
}

float ZvrcRecord::progress_at(float d) const {
    return (d - start) / std::max(end - start, 0.001f);
}

bool ZvrcScript::is_zvrc(ByteSpan bytes) {
    return bytes.size() >= kHeaderSize && has_magic(bytes, kMagic);
}

ZvrcScript ZvrcScript::parse(ByteSpan bytes) {
    if (!is_zvrc(bytes)) {
        throw FormatError("not a ZVRC block");
    }
    ZvrcScript script{.kind = read_u32(bytes, 20),
                      .lap_length = read_f32(bytes, 24),
                      .span = read_f32(bytes, 28)};
    if (read_u32(bytes, 36) > kMaxRecords || read_u32(bytes, 44) > kMaxRecords) {
        throw FormatError("ZVRC record count");
    }
    script.shots = read_records(bytes, 36, 40);
    script.lap_variants = read_records(bytes, 44, 48);
    check_values(script);
    return script;
}

int ZvrcScript::variants() const {
    // A script that was not parsed may hold anything; the limit keeps the searches bounded.
    return static_cast<int>(std::min<std::int64_t>(raw_variants(*this), kMaxVariants));
}

int ZvrcScript::lap_variant(int lap) const {
    return lap < 1 ? 0 : wrapped_lap_variant(lap);
}

int ZvrcScript::wrapped_lap_variant(int lap) const {
    const int count = variants();
    const int k = (lap - 1) % count;
    return (k < 0 ? k + count : k) + 1;
}

std::vector<int> ZvrcScript::records_at(float d) const {
    std::vector<int> found;
    if (shots.empty() || d < shots[0].start) {
        return found;
    }
    std::size_t i = last_starting_by(shots, d);
    const float period = lap_length * static_cast<float>(variants());
    std::optional<float> reach;
    while (found.size() < kMaxCollected) {
        if (i == shots.size()) {
            const float earlier = d - period;
            if (!(earlier < d)) {
                break;
            }
            if (!reach) {
                reach = reach_of(shots);
            }
            d = back_within(earlier, period, *reach);
            i = 0;
        }
        const ZvrcRecord& shot = shots[i];
        if (shot.start > d) {
            break;
        }
        if (d < shot.end) {
            found.push_back(static_cast<int>(i));
        }
        ++i;
    }
    return found;
}

int ZvrcScript::record_at(float d, float max_t) const {
    for (const int shot : records_at(d)) {
        const float t = (d - shots[shot].start) / (shots[shot].end - shots[shot].start);
        if (t >= 0 && t <= max_t) {
            return shot;
        }
    }
    return -1;
}

std::optional<std::pair<int, int>> ZvrcScript::other_variant(int variant, float d) const {
    const int n = variants();
    for (int tries = 0; tries < n; ++tries) {
        variant = variant >= n ? 1 : variant + 1;
        const float dd = std::fma(static_cast<float>(variant), lap_length, d);
        for (const int shot : records_at(dd)) {
            const float t = (dd - shots[shot].start) / (shots[shot].end - shots[shot].start);
            if (t >= 0 && t <= 0.6f) {
                return std::pair(shot, variant);
            }
        }
    }
    return std::nullopt;
}

}  // namespace trov::race
