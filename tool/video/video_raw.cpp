/*
 * Decodes a movie from the disc with its sound turned off, then either writes the frames out as
 * raw samples or measures them against raw reference samples. Both commands use the same
 * headerless layout, the whole of y, then cb, then cr, frame after frame, so the output of the
 * first can serve as reference for the second. Frames are paired purely by position in the stream.
 * Plane order and frame size must therefore stay the same on both sides.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tool/outputs.h"
#include "tool/video/video_commands.h"

namespace trov::tool {
namespace {

bool write_plane(std::FILE* file, const std::vector<std::uint8_t>& plane) {
    return std::fwrite(plane.data(), 1, plane.size(), file) == plane.size();
}

bool write_frame(std::FILE* file, const video::Frame& frame) {
    return write_plane(file, frame.y) && write_plane(file, frame.cb) && write_plane(file, frame.cr);
}

struct Comparison {
    unsigned compared = 0;
    unsigned identical = 0;
    int max_difference = 0;
    // Starts above any real result so that the first compared frame replaces it; it is printed
    // only when at least one frame was compared.
    double min_psnr = 1e9;
    double psnr_sum = 0.0;
};

/// The PSNR of one frame against the same number of reference samples.
double compare(const video::Frame& frame, const std::vector<std::uint8_t>& reference,
               Comparison& totals) {
    // Needs 64 bits: one sample can add 255 * 255 = 65025, so a 32-bit sum could overflow after
    // about 66,000 samples.
    std::uint64_t sse = 0;
    std::size_t at = 0;
    // One index runs through the reference across all three planes, in the order write_frame uses.
    // The reference must hold at least samples_of(frame) bytes, which the caller ensures by
    // resizing it.
    for (const auto* plane : {&frame.y, &frame.cb, &frame.cr}) {
        for (const std::uint8_t sample : *plane) {
            const int difference = std::abs(int{sample} - int{reference[at++]});
            sse += static_cast<std::uint64_t>(difference * difference);
            totals.max_difference = std::max(totals.max_difference, difference);
        }
    }
    // A zero error would mean dividing by zero below, so identical frames get the fixed score 99.
    if (sse == 0) {
        ++totals.identical;
        return 99.0;
    }
    // 65025 is the squared peak value 255. If every sample is off by one, sse equals the sample
    // count and the result is 10 * log10(65025), about 48.13 dB.
    return 10.0 *
           std::log10(static_cast<double>(reference.size()) * 65025.0 / static_cast<double>(sse));
}

std::size_t samples_of(const video::Frame& frame) {
    return frame.y.size() + frame.cb.size() + frame.cr.size();
}

/// Whole frames of `size` bytes left in the reference.
unsigned remaining_frames(std::FILE* reference, std::size_t size) {
    std::vector<std::uint8_t> buffer(size);
    unsigned frames = 0;
    // A size of zero would make fread return 0, equal to size, and loop forever. A partial frame
    // at the end is not counted.
    while (size != 0 && std::fread(buffer.data(), 1, size, reference) == size) {
        ++frames;
    }
    return frames;
}

}  // namespace

int video_yuv(Disc& disc, const Args& args) {
    const std::unique_ptr<video::Movie> movie = open_volume_movie(disc.volume(), args[0]);
    movie->audio_enabled = false;
    const unsigned limit =
        args.size() > 2 ? number_argument(args[2]) : std::numeric_limits<unsigned>::max();
    const std::optional<std::string> staged = output_path(args[1], TemporaryPlace::Kind::file);
    if (!staged) {
        return 1;
    }
    std::FILE* file = std::fopen(staged->c_str(), "wb");
    if (!file) {
        Outputs::of_this_run().spoil();
        std::fprintf(stderr, "cannot write %s\n", args[1].c_str());
        return 1;
    }
    unsigned written = 0;
    bool ok = true;
    video::Frame frame;
    video::Frame last;
    while (written < limit && movie->next_frame(frame)) {
        ok = write_frame(file, frame);
        if (!ok) {
            break;
        }
        // Kept apart from frame so that the summary does not depend on what the final, failing
        // next_frame call leaves there.
        last.width = frame.width;
        last.height = frame.height;
        ++written;
    }
    // Closing comes first so the file is closed even after a failed write, and buffered data that
    // cannot be flushed still counts as an error.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        Outputs::of_this_run().spoil();
        std::fprintf(stderr, "cannot write %s\n", args[1].c_str());
        return 1;
    }
    std::printf("%u frames %dx%d\n", written, last.width, last.height);
    return 0;
}

int video_psnr(Disc& disc, const Args& args) {
    const std::unique_ptr<video::Movie> movie = open_volume_movie(disc.volume(), args[0]);
    movie->audio_enabled = false;
    const bool from_stdin = args[1] == "-";
    std::FILE* reference = from_stdin ? stdin : std::fopen(args[1].c_str(), "rb");
    if (!reference) {
        std::fprintf(stderr, "cannot read %s\n", args[1].c_str());
        return 1;
    }
    const bool quiet = args.size() > 2;
    Comparison totals;
    unsigned ours = 0;
    bool reference_ended = false;
    std::vector<std::uint8_t> samples;
    video::Frame frame;
    while (movie->next_frame(frame)) {
        const unsigned index = ours++;
        // Decoding goes on after the reference runs out, because the total of our frames is still
        // needed for the final count.
        if (reference_ended) {
            continue;
        }
        samples.resize(samples_of(frame));
        if (std::fread(samples.data(), 1, samples.size(), reference) != samples.size()) {
            reference_ended = true;
            continue;
        }
        const double psnr = compare(frame, samples, totals);
        if (!quiet) {
            std::printf("frame %5u %c  PSNR %.2f dB\n", index, frame.type, psnr);
        }
        totals.min_psnr = std::min(totals.min_psnr, psnr);
        totals.psnr_sum += psnr;
        ++totals.compared;
    }
    unsigned theirs = totals.compared;
    // With 100 frames of ours and 120 in the reference, 100 were compared and 20 are counted here.
    // If the reference ended early, the compared count is already its total.
    if (!reference_ended && ours > 0) {
        theirs += remaining_frames(reference, samples_of(frame));
    }
    if (!from_stdin) {
        std::fclose(reference);
    }
    const bool any = totals.compared > 0;
    std::printf(
        "%s: ours %u frames, reference %u frames; PSNR min %.2f mean %.2f dB (99 = "
        "identical), %u identical, max sample diff %d\n",
        args[0].c_str(), ours, theirs, any ? totals.min_psnr : 0.0,
        any ? totals.psnr_sum / totals.compared : 0.0, totals.identical, totals.max_difference);
    // Only the frame counts decide the exit code; a low PSNR does not make the command fail.
    return ours == theirs ? 0 : 1;
}

}  // namespace trov::tool
