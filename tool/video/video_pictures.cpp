/*
 * Writes movie pictures as PNG files, either the decoded frames or the two deinterlaced pictures
 * per frame. Both commands open the movie, turn its audio off and pull frames in order from the
 * beginning, so a high first number still costs decoding all the frames before it. They stop at
 * the requested count or the end of the movie, and return 1 as soon as a picture can't be made or
 * saved.
 */
#include <cstdio>

#include "tool/video/video_commands.h"
#include "video/movie/deinterlace.h"
#include "video/png.h"

namespace trov::tool {
namespace {

constexpr unsigned kDefaultCount = 10;

bool save_png(const std::string& path, const video::Frame& frame) {
    return save(path, video::encode_png(static_cast<std::uint32_t>(frame.width),
                                        static_cast<std::uint32_t>(frame.height),
                                        video::frame_to_rgba(frame)));
}

// The format must take an unsigned number and then a character. Results longer than 63 characters
// are cut off.
std::string picture_name(const char* format, std::uint32_t number, char letter) {
    char name[64];
    std::snprintf(name, sizeof name, format, number, letter);
    return name;
}

/// The upper or lower of the two pictures that the deinterlacer stacks.
video::Frame half_of(const video::Frame& stacked, int width, int height, bool lower) {
    video::Frame picture;
    picture.width = width;
    picture.height = height;
    // Sizes of one picture, not of the stack. Chroma is halved both ways and rounded up, so 5x3
    // luma has 3x2 chroma samples.
    const std::size_t luma = static_cast<std::size_t>(width) * height;
    const std::size_t chroma = static_cast<std::size_t>((width + 1) / 2) * ((height + 1) / 2);
    const auto part = [&](const std::vector<std::uint8_t>& plane, std::size_t size) {
        // The lower picture starts right after the upper one, so the plane must hold at least
        // twice the size, with no padding between rows.
        const auto first = plane.begin() + static_cast<std::ptrdiff_t>(lower ? size : 0);
        return std::vector<std::uint8_t>(first, first + static_cast<std::ptrdiff_t>(size));
    };
    picture.y = part(stacked.y, luma);
    picture.cb = part(stacked.cb, chroma);
    picture.cr = part(stacked.cr, chroma);
    return picture;
}

}  // namespace

int video_frames(Disc& disc, const Args& args) {
    const std::unique_ptr<video::Movie> movie = open_volume_movie(disc.volume(), args[0]);
    movie->audio_enabled = false;
    const unsigned first = args.size() > 2 ? number_argument(args[2]) : 0;
    const unsigned count = args.size() > 3 ? number_argument(args[3]) : kDefaultCount;
    unsigned step = args.size() > 4 ? number_argument(args[4]) : 1;
    // A step of 0, also the result of a word that is no number, would divide by zero below.
    if (step < 2) {
        step = 1;
    }
    if (count == 0) {
        return 0;
    }
    unsigned written = 0;
    video::Frame frame;
    while (written < count && movie->next_frame(frame)) {
        // The first test guards the second, whose unsigned subtraction would wrap for earlier
        // frames. With first 10 and step 5, frames 10, 15 and 20 pass.
        if (frame.number < first || (frame.number - first) % step != 0) {
            continue;
        }
        const std::string name = picture_name("/frame%05u_%c.png", frame.number, frame.type);
        if (!save_png(args[1] + name, frame)) {
            return 1;
        }
        std::printf("frame %u (%c) pts %.4f\n", frame.number, frame.type, frame.pts / 90000.0);
        ++written;
    }
    return 0;
}

int video_fields(Disc& disc, const Args& args) {
    const std::unique_ptr<video::Movie> movie = open_volume_movie(disc.volume(), args[0]);
    movie->audio_enabled = false;
    const unsigned first = args.size() > 2 ? number_argument(args[2]) : 0;
    const unsigned count = args.size() > 3 ? number_argument(args[3]) : kDefaultCount;
    video::Frame previous;
    video::Frame current;
    video::Frame next;
    video::Frame stacked;
    if (count == 0 || !movie->next_frame(current)) {
        std::printf("%u frames, %u pictures\n", 0u, 0u);
        return 0;
    }
    unsigned written = 0;
    bool more = true;
    while (written < count && more) {
        // Reads one frame ahead, because the deinterlacer needs the neighbours on both sides of
        // the current frame.
        more = movie->next_frame(next);
        if (current.number >= first) {
            if (!video::can_deinterlace(current)) {
                std::fprintf(stderr, "frame %u: %dx%d cannot be deinterlaced\n", current.number,
                             current.width, current.height);
                return 1;
            }
            // At either end of the movie the current frame stands in for the missing neighbour. An
            // empty previous frame still has width 0.
            video::deinterlace_fields(previous.width > 0 ? previous : current, current,
                                      more ? next : current, stacked);
            for (const bool lower : {false, true}) {
                const std::string name =
                    picture_name("/field%05u_%c.png", current.number, lower ? 'b' : 'a');
                if (!save_png(args[1] + name,
                              half_of(stacked, current.width, current.height, lower))) {
                    return 1;
                }
            }
            ++written;
        }
        // Moves the window on by one frame without copying pixels, also for frames before the
        // first wanted one, so that its predecessor is ready. The order matters: current must be
        // saved to previous before next replaces it. The oldest buffer ends up in next and is
        // reused for the following read.
        std::swap(previous, current);
        std::swap(current, next);
    }
    std::printf("%u frames, %u pictures\n", written, 2 * written);
    return 0;
}

}  // namespace trov::tool
