// The numbers of a track's panel at the cursor.

#include <cmath>

#include "core/text/strings.h"
#include "game/results/menu_time.h"
#include "race/menus/analyzer/analyzer.h"

namespace trov::race {
namespace {

constexpr float kMphPerKmh = 0.6213712f;
constexpr double kShortestTimedSector = 0.05;

/// The first sample at or beyond the distance, or the last.
std::size_t sample_at(const AnalyzerTrack& track, float distance) {
    return track.index_at_distance(distance);
}

// A sample with no recorded time gets one from its index and the sampling rate: sample 90 at a
// rate of 60 is 1.5 s.
double time_of(const AnalyzerTrack& track, std::size_t index) {
    if (index < track.times.size()) {
        return track.times[index];
    }
    return static_cast<double>(index) / track.rate;
}

}  // namespace

AnalyzerTexts Analyzer::texts_of(const AnalyzerTrack& track) const {
    const std::size_t h = sector_at(cursor);
    // `sectors` holds the distances at which sectors begin, so a sector ends where the next one
    // starts, and the last ends at the lap length.
    const float s0 = sectors.empty() ? 0 : sectors[h];
    const float s1 = h + 1 < sectors.size() ? sectors[h + 1] : lap_length;
    const std::size_t c = sample_at(track, cursor);
    const std::size_t i0 = sample_at(track, s0);
    // Stopping at the cursor makes the measured time below run from the sector's start to the
    // cursor, not to the sector's end.
    const std::size_t i1 = sample_at(track, std::min(s1, cursor));
    const float f = units_mph ? kMphPerKmh : 1;
    const char* unit = units_mph ? "mph" : "km/h";
    const std::vector<float>& speed = track.lap_trace.speed;
    const std::vector<float>& distance = track.lap_trace.distance;

    AnalyzerTexts texts;
    const float shown_speed = c < speed.size() ? f * speed[c] : 0;
    texts.speed = strprintf("%d %s", static_cast<int>(std::lround(shown_speed)), unit);
    double v = 0;
    double m = 0;
    // A stored sector time covers the whole sector and is paired with the sector's full length.
    // Without one, time and distance both come from the samples between its start and the cursor,
    // so the average stays consistent.
    if (h < track.sector_times.size()) {
        v = track.sector_times[h];
        m = s1 - s0;
    } else {
        v = time_of(track, i1) - time_of(track, i0);
        m = static_cast<double>(distance[i1]) - distance[i0];
    }
    // The limit also keeps the division away from zero when the cursor stands at the sector's
    // start. The factor 3.6 turns metres per second into km/h: 500 m in 10 s gives 180 km/h, shown
    // as 112 in mph.
    if (v > kShortestTimedSector) {
        texts.average = strprintf("%d %s", static_cast<int>(std::lround(m / v * 3.6 * f)), unit);
    } else {
        texts.average = "---";
    }
    texts.total = menu_time_text(time_of(track, c));
    texts.sector = menu_time_text(v);
    return texts;
}

}  // namespace trov::race
