// The disc's "stream/" folder: movies with and without sound, and the course stills.

#include <future>
#include <memory>

#include "audio/mixer/sequence_render.h"
#include "audio/mixer/voice_mixer.h"
#include "sample/disc/content.h"
#include "sample/sound/band.h"
#include "sample/video/course_outline.h"
#include "sample/video/ipu_writer.h"
#include "sample/video/movie_encoder.h"
#include "sample/video/pss_writer.h"
#include "sample/video/stills.h"

namespace trov::sample {
namespace {

// Option names and values in turn. Adjacent literals join, so each matrix is one string of 64
// weights and the array has four elements; the commas at the ends of the literals are needed to
// keep the numbers apart.
const char* const kMatrices[] = {
    "-intra_matrix",
    "8,16,19,22,22,26,26,27,16,16,22,22,26,27,27,29,19,22,26,26,27,29,29,35,22,24,27,27,29,32,34,"
    "38,"
    "26,27,29,29,32,35,38,46,27,29,34,34,35,40,46,56,29,34,34,37,40,48,56,69,34,37,38,40,48,58,69,"
    "83",
    "-inter_matrix",
    "16,17,18,19,20,21,22,23,17,18,19,20,21,22,23,24,18,19,20,21,22,23,24,25,19,20,21,22,23,24,26,"
    "27,20,21,22,23,25,26,27,28,21,22,23,24,26,27,28,30,22,23,24,26,27,28,30,31,23,24,25,27,28,30,"
    "31,33",
};

const Tune kOpeningTune = {"Dusk Run",         120,        62,         "1451",
                           "3-5-8-5-3-1-5---", "1-1-5-5-", "k.h.skhs", 1};
const Tune kEndingTune = {"Last Lap Home",    96,         60,         "1564",
                          "5-3-1---3-5-8---", "1--.5--.", "k.h.s.h.", 1};

/// Stereo 48 kHz, cut or filled to the movie's length.
Bytes movie_sound(const Tune& tune, double seconds) {
    // Shared by the threads that render sound at the same time; the first to arrive builds it
    // while the others wait.
    static const auto instruments = std::make_shared<const sound::InstBank>(band_instruments());
    const SequenceDraft draft[] = {arrange(tune)};
    const auto bank =
        std::make_shared<const sound::SeqBank>(sound::SeqBank::parse(write_seq_bank(draft)));
    Samples samples = render_sequence(instruments, bank, 0, {.tail_seconds = 0.3}).samples;
    // The cast applies before the doubling, so the count stays even and no stereo pair is split.
    // Two seconds at 48 kHz are 192,000 samples.
    samples.resize(2 * static_cast<std::size_t>(seconds * VoiceMixer::kRate));
    return write_ads(samples, 2, VoiceMixer::kRate);
}

// The second field is painted half a frame after the first: 0.02 seconds at 25 frames a second.
Painter fields_of(Painter paint, double fps) {
    return [paint = std::move(paint), fps](double t, video::Frame& frame) {
        paint_stacked_fields(paint, t, 0.5 / fps, frame);
    };
}

struct MovieRow {
    const char* path;
    double seconds;
    // Makes the painter once the format is known, since stacked fields need its frame rate.
    std::function<Painter(const MovieFormat&)> painter;
    std::vector<std::string> options;
    // Null for a silent movie, which make_movie() then codes at a constant rate.
    const Tune* tune = nullptr;
};

// For ffmpeg: up to two B pictures in a row, and at most 15 pictures in a group.
std::vector<std::string> with_gop(std::vector<std::string> options) {
    options.insert(options.begin(), {"-bf", "2", "-g", "15"});
    return options;
}

std::vector<MovieRow> movie_rows() {
    // These helpers turn a paint function or a theme into the factory that a row holds. The
    // closures capture by value, because they are called after this function has returned.
    const auto plain = [](void (*paint)(double, video::Frame&)) {
        return [paint](const MovieFormat&) { return Painter(paint); };
    };
    const auto loop = [](LoopTheme theme, double period) {
        return [theme, period](const MovieFormat&) { return menu_loop(theme, period); };
    };
    const auto course = [](const char* code, double period) {
        return [code, period](const MovieFormat&) {
            return course_movie(course_outline(code), period);
        };
    };
    const auto stacked = [](void (*paint)(double, video::Frame&)) {
        return [paint](const MovieFormat& format) { return fields_of(paint, format.fps); };
    };
    const LoopTheme title{{0.10f, 0.12f, 0.30f}, {0.85f, 0.20f, 0.15f}, 4};
    const LoopTheme arcade{{0.25f, 0.08f, 0.10f}, {0.95f, 0.75f, 0.20f}, 5};
    const LoopTheme level{{0.06f, 0.20f, 0.18f}, {0.30f, 0.80f, 0.70f}, 3};
    // Behind the car pages' cars: the dark blue of the pages' own backdrop, in slow waves.
    const LoopTheme second{{0.05f, 0.08f, 0.17f}, {0.12f, 0.20f, 0.38f}, 6};
    // The loop and course rows state their length twice, and the two should agree. A loop is back
    // at its first picture after one period, so the movie repeats smoothly; a course movie of 3
    // seconds with a period of 6 would stop with half the outline drawn.
    return {
        {"stream/opening.pss", 8.0, plain(paint_opening), {"-dc", "9"}, &kOpeningTune},
        {"stream/ending_long_full.pss",
         3.0,
         stacked(paint_ending),
         {"-flags", "+ildct"},
         &kEndingTune},
        {"stream/ending_short_full.pss",
         2.0,
         plain(paint_ending),
         {"-non_linear_quant", "1", "-qmax", "28"},
         &kEndingTune},
        {"stream/title_full.pss", 2.0, loop(title, 2.0), {"-intra_vlc", "1"}},
        {"stream/arcade_menu_full.pss", 2.0, loop(arcade, 2.0), {"-alternate_scan", "1"}},
        {"stream/level_menu_full.pss", 3.0, loop(level, 3.0), {"-dc", "10"}},
        {"stream/menu_bg2.pss",
         2.0,
         loop(second, 2.0),
         {kMatrices[0], kMatrices[1], kMatrices[2], kMatrices[3]}},
        {"stream/crestpark_full.pss", 3.0, course("crestpark", 3.0), {}},
        {"stream/harbour_full.pss", 3.0, course("harbour", 3.0), {}},
    };
}

/// A movie without sound is timed by the file's size over the sequence header's bit rate, so it
/// is coded at a constant rate that the header states; left to itself the encoder writes the
/// largest rate there is, and the movie would seem to last a fraction of a second.
std::vector<std::string> at_constant_rate(std::vector<std::string> options) {
    // The same figure as target, minimum and maximum holds the rate constant. At 1500k, a movie of
    // 2 seconds takes about 375,000 bytes, and dividing the size by the rate gives the 2 seconds
    // back.
    const char* const rate = "1500k";
    options.insert(options.end(),
                   {"-b:v", rate, "-minrate", rate, "-maxrate", rate, "-bufsize", "1835008"});
    return options;
}

// Runs on a worker thread and takes what it needs from the row and the format, which it leaves
// unchanged. The sound is cut to the same length as the video; a silent movie passes empty sound
// to write_pss().
Bytes make_movie(const MovieRow& row, const MovieFormat& format) {
    std::vector<std::string> options = with_gop(row.options);
    if (!row.tune) {
        options = at_constant_rate(std::move(options));
    }
    const Bytes video = encode_movie(format, row.seconds, row.painter(format), options);
    const Bytes sound = row.tune ? movie_sound(*row.tune, row.seconds) : Bytes();
    return write_pss(video, format.fps, sound);
}

/// A few movies at a time: each is painted here and encoded by its own ffmpeg.
constexpr std::size_t kAtOnce = 3;

const Registration kMovies("movies", [](DiscContent& disc) {
    const MovieFormat format = movie_format(disc.variant.is_pal());
    const std::vector<MovieRow> rows = movie_rows();
    for (std::size_t first = 0; first < rows.size(); first += kAtOnce) {
        std::vector<std::future<Bytes>> movies;
        for (std::size_t i = first; i < std::min(rows.size(), first + kAtOnce); ++i) {
            // The tasks hold references to `rows` and `format`. Both outlive them: the futures are
            // collected within the same pass, and if one throws, the destructors of the others
            // wait for their threads before the vectors go.
            movies.push_back(
                std::async(std::launch::async, make_movie, std::cref(rows[i]), std::cref(format)));
        }
        for (std::size_t i = 0; i < movies.size(); ++i) {
            // Collected in table order, whichever movie is ready first, so the order of the files
            // on the disc does not depend on timing. get() also passes on an exception from the
            // thread.
            disc.add_file(rows[first + i].path, movies[i].get());
        }
    }
    disc.add_file("stream/course.ipic", write_course_stills(), Storage::plain);
});

}  // namespace
}  // namespace trov::sample
