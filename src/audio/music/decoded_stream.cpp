/*
 * Adds looping and position tracking on top of a decoder's decode and seek. read goes back to the
 * loop's start when the loop's end or the end of the data is reached, and cuts each decode so that
 * it does not run past the loop's end. The loop points count frames, with the end exclusive.
 */
#include "audio/music/decoded_stream.h"

#include <algorithm>
#include <string>

#include "audio/music/music_tags.h"
#include "core/text/strings.h"

namespace trov {
namespace {

// Numbers of 18 digits fit in 64 bits, and so does the sum of two, so neither stoull nor start +
// length can overflow.
constexpr std::size_t kMostDigits = 18;

void read_loop_tag(std::string_view comment, std::string_view name,
                   std::optional<std::uint64_t>& frame) {
    const std::string_view digits = comment_value(comment, name);
    if (!digits.empty() && digits.size() <= kMostDigits && std::ranges::all_of(digits, is_digit)) {
        frame = std::stoull(std::string(digits));
    }
}

}  // namespace

void LoopTags::read_comment(std::string_view comment) {
    read_loop_tag(comment, "loopstart", start);
    read_loop_tag(comment, "looplength", length);
    read_loop_tag(comment, "loopend", end);
}

void DecodedStream::set_loop_points(std::uint64_t start, std::uint64_t end) {
    // A total of 0 means an unknown length, so the end goes unchecked then.
    if (start < end && (total_frames() == 0 || end <= total_frames())) {
        loop_start = start;
        loop_end = end;
    }
}

void DecodedStream::set_loop_points(const LoopTags& tags) {
    if (tags.start) {
        // The length takes precedence over the end. With neither, the end becomes 0 and the points
        // are refused.
        set_loop_points(*tags.start,
                        tags.length ? *tags.start + *tags.length : tags.end.value_or(0));
    }
}

std::size_t DecodedStream::read(std::int16_t* out, std::size_t frames) {
    // Without this, the 0 frames decoded below would pass for the end of the data and rewind the
    // stream.
    if (frames == 0) {
        return 0;
    }
    if (loop && loop_end != 0 && position >= loop_end) {
        jump_back();
    }
    std::size_t got = decode_to_loop_end(out, frames);
    if (got == 0 && loop && position > loop_start && jump_back()) {
        got = decode_to_loop_end(out, frames);
    }
    position += got;
    return got;
}

bool DecodedStream::jump_back() {
    if (!seek(loop_start)) {
        return false;
    }
    position = loop_start;
    return true;
}

std::size_t DecodedStream::decode_to_loop_end(std::int16_t* out, std::size_t frames) {
    // At position 900 with a loop end of 1000, a request for 512 frames decodes 100. A loop_end of
    // 0 sets no bound.
    const bool bounded = loop && position < loop_end;
    return decode(out, bounded ? std::min<std::uint64_t>(frames, loop_end - position) : frames);
}

double DecodedStream::position_seconds() const {
    return sample_rate() == 0 ? 0.0 : static_cast<double>(position) / sample_rate();
}

}  // namespace trov
