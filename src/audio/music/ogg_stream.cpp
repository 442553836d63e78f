/*
 * Plays Ogg Vorbis through stb_vorbis, which decodes from one block of memory holding the whole
 * file. Opening loads the source, hands the block to the library and wraps the decoder in a stream
 * that takes format, length and loop tags from it. The define limits the include to declarations
 * and so has to stand before it.
 */
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "audio/music/decoded_stream.h"

namespace trov {
namespace {

/// The decoder needs the whole file in memory.
constexpr std::uint64_t kLargestFile = 256 << 20;

class OggStream final : public DecodedStream {
public:
    OggStream(std::shared_ptr<const Bytes> file, stb_vorbis* vorbis)
        : file(std::move(file)), vorbis(vorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        format = {info.sample_rate, static_cast<std::uint32_t>(info.channels),
                  stb_vorbis_stream_length_in_samples(vorbis)};
        const stb_vorbis_comment comments = stb_vorbis_get_comment(vorbis);
        LoopTags tags;
        for (int i = 0; i < comments.comment_list_length; ++i) {
            tags.read_comment(comments.comment_list[i]);
        }
        set_loop_points(tags);
    }

    // Runs before the members are destroyed, so the decoder is closed while the bytes it reads
    // from are still there.
    ~OggStream() override { stb_vorbis_close(vorbis); }

private:
    std::size_t decode(std::int16_t* out, std::size_t frames) override {
        const int width = static_cast<int>(channels());
        // The library counts samples in an int, so the frames are capped to keep `wanted * width`
        // in range: at most 1,073,741,823 for stereo. The caller may thus get fewer frames than it
        // asked for.
        const int wanted = static_cast<int>(std::min<std::size_t>(frames, INT_MAX / width));
        return std::max(
            stb_vorbis_get_samples_short_interleaved(vorbis, width, out, wanted * width), 0);
    }

    bool seek(std::uint64_t frame) override {
        // The library takes a 32-bit position; a larger frame is refused instead of being cut to a
        // wrong place.
        return frame <= UINT_MAX && stb_vorbis_seek(vorbis, static_cast<unsigned>(frame));
    }

    std::shared_ptr<const Bytes> file;
    stb_vorbis* vorbis;
};

}  // namespace

std::unique_ptr<DecodedStream> open_ogg(MusicSourceBytes source) {
    // The size is tested before anything is loaded, and the limit also keeps the cast to int below
    // in range.
    auto file = source.size() > 0 && source.size() <= kLargestFile ? source.whole() : nullptr;
    if (!file) {
        return nullptr;
    }
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(file->data(), static_cast<int>(file->size()), &error, nullptr);
    return vorbis ? std::make_unique<OggStream>(std::move(file), vorbis) : nullptr;
}

}  // namespace trov
