/*
 * Surveys the AI lines of the courses under a path prefix. ai_survey loads the files as tracks and
 * hands them to print_course and print_line, which measure the lines against the road and print
 * one row per course. One WordTallies is passed by reference through the whole walk, so its
 * histograms, printed last, cover all courses together.
 */
#include <array>
#include <cstdio>
#include <map>

#include "course/track/surface.h"
#include "tool/command.h"
#include "tool/track/course_folder.h"

namespace trov::tool {
namespace {

using Tally = std::map<int, std::size_t>;

/// What the words of all points hold.
struct WordTallies {
    std::array<Tally, 4> flag_bytes;
    Tally straight_kinds;
    Tally arc_kinds;
    Tally packed_high;

    void add(const course::AiPoint& point) {
        // The bytes go from the lowest up and are counted as signed values: 0x0000FF02 adds to the
        // keys 2, -1, 0 and 0.
        for (int i = 0; i < 4; ++i) {
            ++flag_bytes[i][static_cast<std::int8_t>(point.flag_word >> (8 * i))];
        }
        // An arc needs both conditions; a point that meets just one counts as straight. The key is
        // unsigned here, so a low byte of 0xFF is 255 in this tally but -1 in flag_bytes[0].
        const bool arc = point.starts_arc() && point.radius != 0;
        ++(arc ? arc_kinds : straight_kinds)[point.flag_word & 0xFF];
        ++packed_high[point.segment_word >> 16];
    }
};

void print_tally(const char* title, const Tally& tally) {
    std::printf("%s:", title);
    for (const auto& [key, count] : tally) {
        std::printf(" %d:%zu", key, count);
    }
    std::printf("\n");
}

void print_line(const track::Track& track, const course::AiLine& line, WordTallies& tallies) {
    const float half_lap = track.length / 2;
    float previous = track::Track::kNoHint;
    float covered = 0;
    float lateral_sum = 0;
    std::size_t in_pits = 0;
    for (const course::AiPoint& point : line.points) {
        const sim::SurfaceHit hit = track.probe(point.x, point.z, course::kAnyHeight);
        const track::Location place = track.locate({point.x, hit.height, point.z}, previous);
        // The stretch from the last point back to the first is not measured, so ten evenly spaced
        // points round the lap read 90%.
        float step = &point == &line.points.front() ? 0 : place.distance - previous;
        // Crossing the start line drops the distance by almost a lap: from 990 to 10 on a lap of
        // 1000 the step is -980, below -500, and becomes 20.
        step += step < -half_lap ? track.length : 0;
        // Backward steps and jumps of half a lap or more add no coverage.
        covered += step > 0 && step < half_lap ? step : 0;
        in_pits += (track::surface_flags(hit.surface) & course::road_flag::pit_lane) != 0;
        lateral_sum += place.lateral;
        previous = place.distance;
        tallies.add(point);
    }
    std::printf("%2zu pts cov %3.0f%% pit %2zu lat %+5.1f", line.points.size(),
                covered * 100 / track.length, in_pits, lateral_sum / line.points.size());
}

void print_course(const std::string& name, const track::Track& track, WordTallies& tallies) {
    std::printf("%-20s len %6.0f", shown(name).c_str(), track.length);
    for (std::size_t i = 0; i < track.lines.lines.size(); ++i) {
        std::printf(" | %zu: ", i);
        // print_line divides by the point count, so an empty line must not reach it.
        if (track.lines.lines[i].points.empty()) {
            std::printf("-");
        } else {
            print_line(track, track.lines.lines[i], tallies);
        }
    }
    std::printf("\n");
}

int ai_survey(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    const std::string prefix = args.empty() ? course_folder(volume) : args[0];
    WordTallies tallies;
    std::size_t files = 0;
    for (const Volume::Entry& entry : volume.entries()) {
        if (!is_file_under(entry, prefix)) {
            continue;
        }
        if (const auto track = track_or_complaint(entry, volume.read(entry))) {
            print_course(entry_name(entry), *track, tallies);
            ++files;
        }
    }
    std::printf("\n%zu files\n", files);
    constexpr std::array kByteTitles{"byte0 (kind)", "byte1", "byte2", "byte3"};
    for (std::size_t i = 0; i < kByteTitles.size(); ++i) {
        print_tally(kByteTitles[i], tallies.flag_bytes[i]);
    }
    print_tally("kind when radius == 0", tallies.straight_kinds);
    print_tally("kind when radius != 0", tallies.arc_kinds);
    print_tally("packed high 16 bits", tallies.packed_high);
    return 0;
}

const Registration kRegistration({
    {"ai-survey", "[prefix]", "AI line roles and per-point flag statistics", 0, ai_survey,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
