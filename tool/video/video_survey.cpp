/*
 * Decodes the .pss movies under a path prefix and prints one line of statistics for each, then
 * totals with decoding speed. Every frame goes through count_frame, which updates the counters and
 * feeds the field layout detector whose verdict is printed. A movie that throws gets a failure
 * line and the survey moves on to the next.
 */
#include <chrono>
#include <cstdio>
#include <limits>

#include "tool/command.h"
#include "tool/video/video_commands.h"
#include "video/movie/field_layout.h"

namespace trov::tool {
namespace {

constexpr std::size_t kReadFrames = 4096;

struct MovieSurvey {
    unsigned frames = 0;
    // Indexed I, P, B; a frame of another type adds to frames but to none of these.
    unsigned by_type[3] = {};
    unsigned seamed = 0;
    unsigned with_evidence = 0;
    unsigned flat = 0;
    bool pts_monotonic = true;
    std::uint64_t sound_frames = 0;
    double seconds = 0.0;
    video::FieldLayoutDetector detector;
};

void count_frame(MovieSurvey& survey, const video::Frame& frame, std::int64_t& last_pts) {
    ++survey.frames;
    if (frame.type == 'I') {
        ++survey.by_type[0];
    } else if (frame.type == 'P') {
        ++survey.by_type[1];
    } else if (frame.type == 'B') {
        ++survey.by_type[2];
    }
    survey.detector.add(frame);
    const double ratio = video::seam_ratio(frame);
    // Each frame lands in exactly one of with_evidence and flat, depending on whether its ratio is
    // zero, so the two add up to frames. Flat frames say nothing about the layout, which is why
    // seamed is later shown out of with_evidence.
    survey.seamed += ratio > video::FieldLayoutDetector::kStackedRatio ? 1 : 0;
    survey.with_evidence += ratio != 0.0 ? 1 : 0;
    survey.flat += ratio == 0.0 ? 1 : 0;
    // An equal timestamp counts as a break too, so two frames in a row with the same pts clear the
    // flag for the whole movie.
    if (frame.pts <= last_pts) {
        survey.pts_monotonic = false;
    }
    last_pts = frame.pts;
}

void read_all_sound(video::Movie& movie, MovieSurvey& survey) {
    // At least one channel is assumed so that the block is never empty.
    std::vector<std::int16_t> block(kReadFrames * std::max(movie.info.channels, 1u));
    while (const std::size_t frames = movie.read_audio(block.data(), kReadFrames)) {
        survey.sound_frames += frames;
    }
}

MovieSurvey survey_movie(video::Movie& movie, unsigned max_frames) {
    MovieSurvey survey;
    const auto start = std::chrono::steady_clock::now();
    // Below zero so that a first timestamp of 0 passes the strictly rising test.
    std::int64_t last_pts = -1;
    video::Frame frame;
    // count_frame raises survey.frames, which is what brings this loop to its limit.
    while (survey.frames < max_frames && movie.next_frame(frame)) {
        count_frame(survey, frame, last_pts);
    }
    // Sound is read only when no frame limit was set; a limited survey therefore reports 0.0 s of
    // audio even for a movie that has some.
    if (max_frames == std::numeric_limits<unsigned>::max() && movie.info.has_audio) {
        read_all_sound(movie, survey);
    }
    // Covers sound decoding as well when it ran, so the printed fps is lower than for video alone.
    survey.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return survey;
}

void print_survey(const std::string& path, const video::Movie& movie, const MovieSurvey& s) {
    const video::Mpeg2Decoder& decoder = movie.decoder();
    const double sound_seconds = movie.info.sample_rate != 0
                                     ? static_cast<double>(s.sound_frames) / movie.info.sample_rate
                                     : 0.0;
    std::printf(
        "%-32s %dx%d %5u frames (I%u P%u B%u) slices %llu err %llu skip %llu%s audio "
        "%.1fs  %s (seam %u/%u, flat %u)  %.2fs = %.0f fps\n",
        path.c_str(), movie.info.width, movie.info.height, s.frames, s.by_type[0], s.by_type[1],
        s.by_type[2], static_cast<unsigned long long>(decoder.slices),
        static_cast<unsigned long long>(decoder.slice_errors),
        static_cast<unsigned long long>(decoder.skipped_pictures),
        s.pts_monotonic ? "" : " PTS-NONMONOTONIC", sound_seconds,
        s.detector.stacked() ? "field-split" : "progressive", s.seamed, s.with_evidence, s.flat,
        s.seconds, s.seconds > 0.0 ? s.frames / s.seconds : 0.0);
}

}  // namespace

int video_survey(Disc& disc, const Args& args) {
    const std::string prefix = !args.empty() ? args[0] : "stream/";
    const unsigned max_frames =
        args.size() > 1 ? number_argument(args[1]) : std::numeric_limits<unsigned>::max();
    std::size_t movies = 0;
    std::size_t clean = 0;
    std::uint64_t frames = 0;
    double elapsed = 0.0;
    double video_seconds = 0.0;
    for (const Volume::Entry& entry : disc.volume().entries()) {
        // The prefix is compared as plain text from the start of the path and need not end at a
        // folder boundary.
        if (!entry.path.starts_with(prefix) || !entry.path.ends_with(".pss")) {
            continue;
        }
        ++movies;
        try {
            const std::unique_ptr<video::Movie> movie =
                open_volume_movie(disc.volume(), entry.path);
            const MovieSurvey survey = survey_movie(*movie, max_frames);
            print_survey(entry.path, *movie, survey);
            // A movie that opens but yields no frames is not counted as clean, even with zero
            // slice errors.
            if (survey.frames > 0 && movie->decoder().slice_errors == 0) {
                ++clean;
            }
            frames += survey.frames;
            elapsed += survey.seconds;
            // Without a frame rate the length is unknown, so the frames count towards the total
            // but add no seconds of video.
            if (movie->info.fps > 0.0) {
                video_seconds += survey.frames / movie->info.fps;
            }
        } catch (const std::exception& error) {
            std::printf("%-32s FAILED: %s\n", entry.path.c_str(), shown(error.what()).c_str());
        }
    }
    // For example, 3000 frames at 25 fps are 120 s of video; decoded in 10 s that is 300 fps and
    // 12.0x real time.
    std::printf(
        "%zu/%zu movies decode without errors; %llu frames (%.1f s of video) in %.1f s = "
        "%.0f fps, %.1fx real time\n",
        clean, movies, static_cast<unsigned long long>(frames), video_seconds, elapsed,
        elapsed > 0.0 ? frames / elapsed : 0.0, elapsed > 0.0 ? video_seconds / elapsed : 0.0);
    // Movies that threw were counted before the attempt, so they make this return 1. When nothing
    // matches the prefix, both counts are 0 and the result is 0.
    return clean < movies ? 1 : 0;
}

}  // namespace trov::tool
