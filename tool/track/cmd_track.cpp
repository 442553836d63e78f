/*
 * Checks the track runtime against the courses of a disc, in bulk or at one point. track_survey
 * feeds the files under a prefix to one TrackSurvey, which prints a row per usable course, keeps
 * running counters and prints the totals once the walk is over. track_probe loads a single course
 * and prints what lies at the given coordinates: surface, place along the lap and a wall, if one
 * is touched.
 */
#include <cstdio>
#include <stdexcept>

#include "core/process/environment.h"
#include "core/text/strings.h"
#include "course/track/surface.h"
#include "tool/command.h"
#include "tool/track/course_folder.h"
#include "tool/track/track_checks.h"

namespace trov::tool {
namespace {

using track::Track;

constexpr float kLineStep = 2;

// Sums up the section table, for example "slots 0 abc, 2 -" where slot 2 has no tag. Bytes that
// don't parse and a table without sections give the same fallback text.
std::string describe_sections(ByteSpan bytes) {
    std::string text;
    try {
        for (const course::CourseSection& section : course::CourseFile::parse(bytes).sections) {
            text += strprintf("%s%d %s", text.empty() ? "slots " : ", ", section.slot,
                              section.tag.empty() ? "-" : section.tag.c_str());
        }
    } catch (const FormatError&) {
        text.clear();
    }
    return text.empty() ? "no course offset table" : text;
}

// Collects results over many files: call add for each one, then print_totals.
class TrackSurvey {
public:
    explicit TrackSurvey(bool bench) : bench_(bench) {}

    void add(const Volume::Entry& entry, ByteSpan bytes) {
        if (!course::CourseFile::looks_like_course(bytes)) {
            std::printf("%s: not a course (%s)\n", entry.path.c_str(),
                        shown(describe_sections(bytes)).c_str());
            ++not_courses_;
            return;
        }
        // Counted before loading, so a course that fails to load still raises the file total while
        // it adds to none of the ok counts and gets no row.
        ++files_;
        if (const std::unique_ptr<Track> track = track_or_complaint(entry, bytes)) {
            add_row(entry_name(entry), *track);
        }
    }

    void print_totals() const {
        std::printf(
            "\n%zu files: grid ok %zu, one lap along AI line %zu, probe == height_at %zu, game "
            "index %zu\n",
            files_, grids_ok_, laps_ok_, probes_ok_, game_indices_);
        if (foreign_lines_ > 0) {
            std::printf("%zu with the AI lines of another road\n", foreign_lines_);
        }
        if (not_courses_ > 0) {
            std::printf("%zu not courses\n", not_courses_);
        }
        // Without the bench word no points are timed, and the mean would divide by zero.
        if (timed_points_ > 0) {
            std::printf("mean probe time %.1f ns\n", nanoseconds_ / timed_points_);
        }
    }

private:
    void add_row(const std::string& name, const Track& track) {
        const GridCheck grid = check_grid(track);
        const std::vector<Vec3> line = track.racing_line(-1, kLineStep);
        const LapCheck lap = check_lap(track, line);
        // Has no result to put in the row; it prints its own findings when asked to by an
        // environment variable.
        check_centre_line(track);
        if (env_is_set("TROV_TRACK_AI")) {
            print_line_heights(track, line);
        }
        if (!lap.ok() && env_is_set("TROV_TRACK_DEBUG")) {
            print_lap_details(track, line);
        }
        // The same points serve the comparison and the timing, and their fixed seed makes a
        // mismatch show up again on the next run.
        const std::vector<Vec3> probes = random_probes(track.road);
        const int mismatches = count_probe_mismatches(track, probes);

        // The string_view makes this a comparison of text, not of pointers. The comparisons here
        // add 0 or 1 to their counters.
        game_indices_ += std::string_view(track.index_source()) == "game";
        grids_ok_ += grid.ok();
        laps_ok_ += lap.ok();
        probes_ok_ += mismatches == 0;
        // The arrow marks a row where the grid, the lap or the probe comparison failed. Wall hits
        // are shown but do not count as a failure.
        std::printf("%-22s %5s %4d %5d %7.3f %6d %6.2f %5d %8.1f %6zu %6zu%s\n",
                    shown(name).c_str(), track.index_source(),
                    static_cast<int>(track.grid_slots.size()), grid.on_road, grid.least_facing,
                    lap.laps, lap.largest_backstep, mismatches,
                    bench_ ? time_probes(track, probes, line) : 0, track.walls.size(),
                    lap.wall_hits, grid.ok() && lap.ok() && mismatches == 0 ? "" : "  <--");
        report_foreign_lines(track);
    }

    // Takes the probes by value because it appends the racing line to them, with a ceiling 1 above
    // each sample. The timing thus mixes random points with points where cars drive.
    double time_probes(const Track& track, std::vector<Vec3> probes,
                       const std::vector<Vec3>& line) {
        for (const Vec3& sample : line) {
            probes.push_back({sample.x, sample.y + 1, sample.z});
        }
        const double each = nanoseconds_per_probe(track, probes);
        // Turns the mean back into a sum, so that print_totals weights courses by their number of
        // points: 5000 points at 50 ns add 250000 ns.
        nanoseconds_ += each * probes.size();
        timed_points_ += probes.size();
        return each;
    }

    void report_foreign_lines(const Track& track) {
        PointCount all;
        for (const course::AiLine& line : track.lines.lines) {
            const PointCount count = count_on_road(track, line);
            all.total += count.total;
            all.on_road += count.on_road;
        }
        // True when fewer than half of the control points lie over the road: of 10 points, 4 on
        // the road give 10 > 8 and are reported, 5 give 10 > 10 and are not. A course without
        // points is never reported.
        if (all.total > 2 * all.on_road) {
            ++foreign_lines_;
            std::printf("    AI lines of another road: %zu of %zu control points over this one\n",
                        all.on_road, all.total);
        }
    }

    bool bench_;
    std::size_t files_ = 0;
    std::size_t grids_ok_ = 0;
    std::size_t laps_ok_ = 0;
    std::size_t probes_ok_ = 0;
    std::size_t game_indices_ = 0;
    std::size_t foreign_lines_ = 0;
    std::size_t not_courses_ = 0;
    double nanoseconds_ = 0;
    std::size_t timed_points_ = 0;
};

int track_survey(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    // The prefix may be left out before "bench", so a first word "bench" is not taken as a path.
    const std::string prefix = args.empty() || args[0] == "bench" ? course_folder(volume) : args[0];
    // The word counts in last place only; after a prefix it must be the final argument.
    TrackSurvey survey(!args.empty() && args.back() == "bench");
    std::printf("%-22s %5s %4s %5s %7s %6s %6s %5s %8s %6s %6s\n", "course", "index", "grid", "on",
                "minfwd", "laps", "backst", "probe", "ns/probe", "walls", "whits");
    for (const Volume::Entry& entry : volume.entries()) {
        // Leaves out paths with a folder or file name that starts with a dot below some other
        // folder.
        if (is_file_under(entry, prefix) && !contains(entry.path, "/.")) {
            survey.add(entry, volume.read(entry));
        }
    }
    survey.print_totals();
    return 0;
}

// The whole command ends with an exception on text that is no number, before anything is probed.
float coordinate(const std::string& text) {
    const std::optional<double> value = parse_double(text);
    if (!value) {
        throw std::invalid_argument("not a number: " + text);
    }
    return static_cast<float>(*value);
}

// Reads the first three arguments without a check, so it relies on being called with at least that
// many.
int track_probe(Disc& disc, const Args& args) {
    const auto track = Track::from_course_file(read_needed(disc.volume(), args[0]), args[0]);
    const float x = coordinate(args[1]);
    const float z = coordinate(args[2]);
    // With a ceiling the probe can reach a road that runs under another one; without it any height
    // will do.
    const float ceiling = args.size() > 3 ? coordinate(args[3]) : course::kAnyHeight;

    const sim::SurfaceHit hit = track->probe(x, z, ceiling);
    std::printf(
        "hit %d height %.3f normal (%.3f %.3f %.3f) surface 0x%04x (%s, material %u, flags "
        "0x%02x) segment %d\n",
        hit.hit, hit.height, hit.normal.x, hit.normal.y, hit.normal.z, hit.surface,
        track::surface_name(track::surface_type(hit.surface)), track::surface_material(hit.surface),
        track::surface_flags(hit.surface), hit.segment);
    const track::Location place = track->locate({x, hit.height, z});
    std::printf("track distance %.1f / %.1f lateral %.2f\n", place.distance, track->length,
                place.lateral);
    // Tested half a unit above the surface, the height at which the survey's checks also look for
    // walls.
    if (const auto contact = track->wall_contact({x, hit.height + 0.5f, z}, 2); contact.hit) {
        std::printf("wall %d edge %d penetration %.2f\n", contact.wall, contact.edge,
                    contact.penetration);
    }
    return 0;
}

const Registration kRegistration({
    {"track-survey", "[prefix] [bench]", "check track runtime on every course", 0, track_survey,
     FileWords::none()},
    {"track-probe", "<vol-path> <x> <z> [y_max]", "probe a course surface", 3, track_probe,
     FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
