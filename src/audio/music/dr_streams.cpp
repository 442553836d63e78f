// MP3, FLAC and WAV through the dr_libs decoders. miniaudio carries them, but declares them only
// inside its implementation, so all three streams have to live in this file.

#define MA_NO_DEVICE_IO
#define MA_NO_THREADING
#define MA_NO_ENCODING
#define MA_NO_GENERATION
#define MA_NO_ENGINE
#define MA_NO_NODE_GRAPH
#define MA_NO_RESOURCE_MANAGER
#define MINIAUDIO_IMPLEMENTATION
#include <miniaudio.h>

#include <algorithm>
#include <span>
#include <utility>

#include "audio/music/decoded_stream.h"
#include "audio/music/id3.h"

namespace trov {
namespace {

/// What opening a file may read: its headers and the chunks or blocks around the audio, which
/// for a song are a few megabytes at most, cover pictures included.
constexpr std::uint64_t kOpeningBytes = 64 << 20;
/// What one decoding call may read beyond the most that its frames can take up (8 bytes a
/// sample): room for a tag or a damaged stretch between two frames.
constexpr std::uint64_t kDecodingSlack = 4 << 20;
constexpr std::uint64_t kMostBytesPerSample = 8;

/// The decoders' callbacks are given this object.
class DrStream : public DecodedStream {
public:
    explicit DrStream(MusicSourceBytes bytes) : source(std::move(bytes)) {}

protected:
    static DrStream& self(void* user) { return *static_cast<DrStream*>(user); }
    void* user() { return this; }

    /// The bound of one step of the decoder, held while it runs.
    MusicSourceBytes::ReadBound opening_bound() { return {source, kOpeningBytes}; }
    MusicSourceBytes::ReadBound decoding_bound(std::size_t frames) {
        const std::uint64_t samples = std::uint64_t{frames} * std::max(channels(), 1u);
        return {source, samples * kMostBytesPerSample + kDecodingSlack};
    }

    static std::size_t on_read(void* user, void* out, std::size_t count) {
        return self(user).source.read(out, count);
    }

    /// In all three decoders the origins are the start (0) and the current position.
    template <class Origin>
    static ma_bool32 on_seek(void* user, int offset, Origin origin) {
        return self(user).source.seek(offset, origin != Origin{});
    }

    MusicSourceBytes source;
};

/// The length that an encoder has noted in a "Xing" or "Info" frame at the start, or 0.
std::uint64_t stated_mp3_frames(const MusicSourceBytes& source) {
    const Bytes frame = source.read_at(id3v2_length(source.read_at(0, kId3v2HeaderSize)), 48);
    if (frame.size() < 48) {
        return 0;
    }
    const bool mpeg1 = (frame[1] & 0x18) == 0x18;
    const bool mono = (frame[3] & 0xC0) == 0xC0;
    const std::size_t side_info = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const ByteSpan note = slice(frame, 4 + side_info);
    const bool has_count = (has_magic(note, "Xing") || has_magic(note, "Info")) && (note[7] & 1);
    return has_count ? std::uint64_t{read_u32be(note, 8)} * (mpeg1 ? 1152 : 576) : 0;
}

class Mp3Stream final : public DrStream {
public:
    using DrStream::DrStream;

    ~Mp3Stream() override {
        if (initialised) {
            ma_dr_mp3_uninit(&decoder);
        }
    }

    bool open() {
        const auto bound = opening_bound();
        initialised = ma_dr_mp3_init(&decoder, on_read, on_seek, user(), nullptr);
        format = {decoder.sampleRate, decoder.channels, stated_mp3_frames(source)};
        return initialised && !bound.cut_short();
    }

private:
    std::size_t decode(std::int16_t* out, std::size_t frames) override {
        const auto bound = decoding_bound(frames);
        return ma_dr_mp3_read_pcm_frames_s16(&decoder, frames, out);
    }

    bool seek(std::uint64_t frame) override { return ma_dr_mp3_seek_to_pcm_frame(&decoder, frame); }

    ma_dr_mp3 decoder{};
    bool initialised = false;
};

class FlacStream final : public DrStream {
public:
    using DrStream::DrStream;

    ~FlacStream() override { ma_dr_flac_close(decoder); }

    bool open() {
        const auto bound = opening_bound();
        decoder = ma_dr_flac_open_with_metadata(on_read, on_seek, on_metadata, user(), nullptr);
        if (!decoder || bound.cut_short()) {
            return false;
        }
        format = {decoder->sampleRate, decoder->channels, decoder->totalPCMFrameCount};
        set_loop_points(tags);
        return true;
    }

private:
    static void on_metadata(void* user, ma_dr_flac_metadata* block) {
        if (block->type != MA_DR_FLAC_METADATA_BLOCK_TYPE_VORBIS_COMMENT) {
            return;
        }
        const auto& list = block->data.vorbis_comment;
        ma_dr_flac_vorbis_comment_iterator comments;
        ma_dr_flac_init_vorbis_comment_iterator(&comments, list.commentCount, list.pComments);
        ma_uint32 length = 0;
        while (const char* comment = ma_dr_flac_next_vorbis_comment(&comments, &length)) {
            static_cast<FlacStream&>(self(user)).tags.read_comment({comment, length});
        }
    }

    std::size_t decode(std::int16_t* out, std::size_t frames) override {
        const auto bound = decoding_bound(frames);
        return ma_dr_flac_read_pcm_frames_s16(decoder, frames, out);
    }

    bool seek(std::uint64_t frame) override { return ma_dr_flac_seek_to_pcm_frame(decoder, frame); }

    ma_dr_flac* decoder = nullptr;
    LoopTags tags;
};

class WavStream final : public DrStream {
public:
    using DrStream::DrStream;

    ~WavStream() override {
        if (initialised) {
            ma_dr_wav_uninit(&decoder);
        }
    }

    bool open() {
        const auto bound = opening_bound();
        initialised = ma_dr_wav_init_with_metadata(&decoder, on_read, on_seek, user(), 0, nullptr);
        // A walk cut short can leave the metadata half filled in.
        if (initialised && !bound.cut_short()) {
            format = {decoder.sampleRate, decoder.channels, decoder.totalPCMFrameCount};
            use_sampler_loop();
            return true;
        }
        return false;
    }

private:
    void use_sampler_loop() {
        for (const ma_dr_wav_metadata& entry :
             std::span(decoder.pMetadata, decoder.metadataCount)) {
            const ma_dr_wav_smpl& sampler = entry.data.smpl;
            if (entry.type == ma_dr_wav_metadata_type_smpl && sampler.sampleLoopCount > 0 &&
                sampler.pLoops) {
                // Despite their names these count frames, and the last one is played.
                set_loop_points(sampler.pLoops->firstSampleByteOffset,
                                std::uint64_t{sampler.pLoops->lastSampleByteOffset} + 1);
                return;
            }
        }
    }

    std::size_t decode(std::int16_t* out, std::size_t frames) override {
        const auto bound = decoding_bound(frames);
        return ma_dr_wav_read_pcm_frames_s16(&decoder, frames, out);
    }

    bool seek(std::uint64_t frame) override { return ma_dr_wav_seek_to_pcm_frame(&decoder, frame); }

    ma_dr_wav decoder{};
    bool initialised = false;
};

template <class Stream>
std::unique_ptr<DecodedStream> open_as(MusicSourceBytes source) {
    auto stream = std::make_unique<Stream>(std::move(source));
    return stream->open() ? std::move(stream) : nullptr;
}

}  // namespace

std::unique_ptr<DecodedStream> open_mp3(MusicSourceBytes source) {
    return open_as<Mp3Stream>(std::move(source));
}

std::unique_ptr<DecodedStream> open_flac(MusicSourceBytes source) {
    return open_as<FlacStream>(std::move(source));
}

std::unique_ptr<DecodedStream> open_wav(MusicSourceBytes source) {
    return open_as<WavStream>(std::move(source));
}

}  // namespace trov
