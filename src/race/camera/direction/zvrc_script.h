#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

// The disc's replay camera shots: where a trackside camera stands, where it looks and how far it
// zooms, as curves over the cars' distance along the lap. Plain values, read once per race.
namespace trov::race {

/// Points (key, value) in file order, joined by straight lines and extended past both ends.
struct ZvrcCurve {
    std::vector<std::pair<float, float>> points;

    float eval(float x) const;
    bool empty() const { return points.empty(); }
};

/// One shot.
struct ZvrcRecord {
    static constexpr std::uint32_t kOnBoard = 0x3;   ///< Both bits: rides a mount of the car.
    static constexpr std::uint32_t kCarAimed = 0xC;  ///< Either bit: looks at the followed car.
    static constexpr std::uint32_t kZoomByDistance = 0x10;
    static constexpr std::uint32_t kCutPoint = 0x400;  ///< May be left once nearly done.

    std::uint32_t flags = 0;
    float start = 0;     ///< Lap distance where the shot begins.
    float end = 0;       ///< And where it ends.
    float duration = 0;  ///< Seconds; see `timed`.
    std::int32_t mount = 0;
    float zoom_min = 1.0f;
    float zoom_max = 100.0f;
    float dissolve = 0;    ///< Seconds of cross-dissolve when the shot is left.
    float flag_value = 0;  ///< Above 0 raises the shot's flag.
    ZvrcCurve zoom;
    ZvrcCurve eye_x;
    ZvrcCurve eye_y;
    ZvrcCurve eye_z;
    ZvrcCurve look_x;
    ZvrcCurve look_y;
    ZvrcCurve look_z;

    bool on_board() const { return (flags & kOnBoard) == kOnBoard; }
    bool car_aimed() const { return (flags & kCarAimed) != 0; }
    bool cut_point() const { return (flags & kCutPoint) != 0; }
    /// Runs by time instead of by distance.
    bool timed() const { return duration >= 1 && !car_aimed() && !on_board(); }

    /// The camera's position at progress `t`.
    Vec3 position(float t) const;
    Vec3 look(float t) const;
    /// Of the distance `d` through the shot; a shot without length counts as 0.001 long.
    float progress_at(float d) const;
};

/// A course's script. Distances run over several laps: d in lap variant v is d + v x `lap_length`.
struct ZvrcScript {
    /// Damaged courses are refused rather than left to loop over absurd lap counts.
    static constexpr int kMaxVariants = 256;

    std::uint32_t kind = 0;
    float lap_length = 0;
    float span = 0;  ///< Where the shots end.
    std::vector<ZvrcRecord> shots;
    std::vector<ZvrcRecord> lap_variants;  ///< Stored as read; the direction does not use them.

    static bool is_zvrc(ByteSpan bytes);
    /// Throws FormatError.
    static ZvrcScript parse(ByteSpan bytes);

    /// Some shots, over a lap of some length: something to direct.
    bool has_shots() const { return !shots.empty() && lap_length > 0; }
    int variants() const;
    /// The lap variant that a lap is filmed in, 1 to `variants`, and 0 before the first lap.
    int lap_variant(int lap) const;
    /// The same, with laps before the first wrapping round to the last variants.
    int wrapped_lap_variant(int lap) const;

    /// The shots that cover a lap distance, at most 32, in script order.
    std::vector<int> records_at(float d) const;
    /// The first of those whose progress lies in 0..max_t, or -1.
    int record_at(float d, float max_t) const;
    /// A shot just begun (progress up to 0.6) in another lap variant: (shot, variant).
    std::optional<std::pair<int, int>> other_variant(int variant, float d) const;
};

}  // namespace trov::race
