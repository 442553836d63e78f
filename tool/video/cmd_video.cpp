/*
 * Registers the video commands in one table and holds the two helpers they share. The commands
 * themselves are defined elsewhere and open their movie through open_volume_movie, which gives the
 * decoder a callback into the volume instead of a copy of the file.
 */
#include <cstdlib>

#include "tool/video/video_commands.h"

namespace trov::tool {

// The callback holds references to the volume and its entry, so the volume must outlive the
// returned movie.
std::unique_ptr<video::Movie> open_volume_movie(const Volume& volume, const std::string& path) {
    const Volume::Entry& entry = need(volume, path);
    if (entry.compressed) {
        throw FormatError(path + " is compressed; movies are stored plain");
    }
    return std::make_unique<video::Movie>(
        [&volume, &entry](std::uint64_t offset, std::uint8_t* out, std::size_t count) {
            volume.read_range(entry, offset, out, count);
        },
        entry.size);
}

// Text after the digits is ignored, so "12abc" gives 12, and a word without digits can't be told
// from "0".
unsigned number_argument(const std::string& text) {
    return static_cast<unsigned>(std::atoi(text.c_str()));
}

namespace {

// The numbers in FileWords are argument positions counted from 0: {1} is the output that follows
// the volume path, or for video-psnr the reference it reads.
const Registration kCommands({
    {"video-ipu", "<vol-path> [outdir]",
     "list/decode IPU stills (stream/course.ipic) to PNGs (scratch only)", 1, video_ipu,
     FileWords::writes({1})},
    {"video-info", "<vol-path>", "describe a .pss movie (streams, timing, frame count)", 1,
     video_info, FileWords::none()},
    {"video-frames", "<vol-path> <outdir> [first] [count] [step]",
     "decode movie frames to PNGs (scratch only)", 2, video_frames, FileWords::writes({1})},
    {"video-fields", "<vol-path> <outdir> [first] [count]",
     "write the deinterlaced picture the player shows for each field (scratch only)", 2,
     video_fields, FileWords::writes({1})},
    {"video-yuv", "<vol-path> <out.yuv> [count]",
     "decode movie frames to raw yuv420p (for comparison with other decoders)", 2, video_yuv,
     FileWords::writes({1})},
    {"video-psnr", "<vol-path> <ref.yuv|-> [quiet]",
     "compare decoded frames with raw yuv420p from another decoder (stdin with -)", 2, video_psnr,
     FileWords::reads_and_writes({1}, {})},
    {"video-wav", "<vol-path> <out.wav>", "decode a movie's audio track", 2, video_wav,
     FileWords::writes({1})},
    {"video-ads", "<vol-path> <out.ads>", "extract a movie's raw audio track (.ads)", 2, video_ads,
     FileWords::writes({1})},
    {"video-survey", "[prefix] [max-frames]", "decode every .pss movie and time it", 0,
     video_survey, FileWords::none()},
});

}  // namespace
}  // namespace trov::tool
