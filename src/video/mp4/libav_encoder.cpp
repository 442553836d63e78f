// The MP4 encoder over libavformat and libavcodec: H.264 through libx264 in the High profile,
// tagged BT.709 in limited range, and AAC at 48 kHz stereo, with the index at the front.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <cstring>

#include "core/files/host_files.h"
#include "video/mp4/mp4_writer.h"

namespace trov::video {
namespace {

// Ticks per second of the video time stamps; at 60 frames a second a frame lasts 1500 of them.
constexpr int kVideoTimeScale = 90000;
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr std::int64_t kAudioBitRate = 192000;
constexpr const char* kH264Encoder = "libx264";

// Joins the failed step and libav's reason for the code into one text. The result is never empty,
// so callers can return it as an error.
std::string av_text(const char* operation, int code) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    return std::string(operation) + ": " + reason;
}

// The libav free functions take the address of a pointer and null it. Here they null the deleter's
// own copy, and the unique_ptr clears its member itself.
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Lives for one recording: `open`, then `write` and `write_audio` in any mix, then `close`. Both
// streams go through `send` into one container. An empty text means success.
class LibavEncoder final : public Mp4Writer::Encoder {
public:
    // Frees without writing a trailer, so a file still open here stays incomplete. After `close`
    // there is nothing left to free.
    ~LibavEncoder() override { release(); }

    std::string open(const Mp4Writer::Settings& settings) override;
    std::string write(std::span<const std::uint8_t> nv12, std::uint64_t frame) override;
    std::string write_audio(std::span<const std::int16_t> samples, std::uint64_t position) override;
    std::string close() override;

private:
    std::string open_container(const std::string& path);
    std::string open_video(const Mp4Writer::Settings& settings);
    std::string open_audio();
    std::string send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    std::string encode_audio_frame(int samples);
    void release();

    // Owned, but freed by hand in `release`, because its file handle `pb` has to be closed
    // separately.
    AVFormatContext* format_ = nullptr;
    CodecContext video_;
    CodecContext audio_;
    AVStream* video_stream_ = nullptr;
    AVStream* audio_stream_ = nullptr;
    Frame picture_;
    Frame sound_;
    // Shared by both encoders: `send` fills it and passes it on before it asks for the next
    // packet.
    Packet packet_;
    double fps_ = 60;
    // Tells `close` whether it may drain the encoders and write a trailer, which libavformat
    // allows only after a successful header.
    bool header_written_ = false;
    /// Samples waiting for a whole encoder frame, interleaved, and where the first one lies.
    std::vector<std::int16_t> pending_;
    // In 48 kHz frames, not single samples; it becomes the time stamp of the next AAC frame.
    std::int64_t pending_position_ = 0;
};

// The container comes first because the codec setup reads its flags and adds streams to it; the
// header comes last because it describes those streams. A failure returns at once and leaves what
// was built to `close` or the destructor.
std::string LibavEncoder::open(const Mp4Writer::Settings& settings) {
    fps_ = settings.fps;
    host_remove(settings.path);
    packet_.reset(av_packet_alloc());
    if (!packet_) {
        return "no memory for a packet";
    }
    if (std::string text = open_container(settings.path); !text.empty()) {
        return text;
    }
    if (std::string text = open_video(settings); !text.empty()) {
        return text;
    }
    if (settings.sound) {
        if (std::string text = open_audio(); !text.empty()) {
            return text;
        }
    }
    // Opened after the codecs, so settings they refuse do not create a file.
    if (const int code = avio_open(&format_->pb, settings.path.c_str(), AVIO_FLAG_WRITE);
        code < 0) {
        return av_text("cannot create the file", code);
    }
    AVDictionary* options = nullptr;
    // Moves the index ahead of the media in a second pass, which runs when the trailer is written.
    av_dict_set(&options, "movflags", "+faststart", 0);
    const int code = avformat_write_header(format_, &options);
    // The header call leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (code < 0) {
        return av_text("the MP4 header", code);
    }
    header_written_ = true;
    return {};
}

std::string LibavEncoder::open_container(const std::string& path) {
    if (const int code = avformat_alloc_output_context2(&format_, nullptr, "mp4", path.c_str());
        code < 0 || !format_) {
        return av_text("no MP4 muxer in this libavformat", code);
    }
    return {};
}

std::string LibavEncoder::open_video(const Mp4Writer::Settings& settings) {
    const AVCodec* codec = avcodec_find_encoder_by_name(kH264Encoder);
    if (!codec) {
        return "no H.264 encoder in this libavcodec";
    }
    video_.reset(avcodec_alloc_context3(codec));
    if (!video_) {
        return "the video encoder";
    }
    AVCodecContext& c = *video_;
    c.width = static_cast<int>(settings.width);
    c.height = static_cast<int>(settings.height);
    c.pix_fmt = AV_PIX_FMT_NV12;
    c.time_base = {1, kVideoTimeScale};
    // The nearest fraction with terms up to 100000, so 59.94 becomes 2997/50. The actual timing
    // comes from the time stamps set in `write`.
    c.framerate = av_d2q(settings.fps, 100000);
    c.bit_rate = settings.bit_rate;
    // At least one key frame about every second: 59.94 gives 60 frames. Rates that round to 0 are
    // raised to 1.
    c.gop_size = std::max(static_cast<int>(std::lround(settings.fps)), 1);
    c.color_primaries = AVCOL_PRI_BT709;
    c.color_trc = AVCOL_TRC_BT709;
    c.colorspace = AVCOL_SPC_BT709;
    c.color_range = AVCOL_RANGE_MPEG;
    // MP4 keeps the H.264 parameter sets in its header rather than in the stream. The flag has to
    // be set before `avcodec_open2`, which then produces them as extradata.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
        c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(c.priv_data, "profile", "high", 0);
    if (const int code = avcodec_open2(&c, codec, nullptr); code < 0) {
        return av_text("the H.264 settings were refused at this size", code);
    }
    // The stream copies its parameters after the encoder is open, since the extradata does not
    // exist earlier.
    video_stream_ = avformat_new_stream(format_, nullptr);
    if (!video_stream_ || avcodec_parameters_from_context(video_stream_->codecpar, &c) < 0) {
        return "the video input was refused";
    }
    // A request: the muxer may settle on another time base when it writes the header, which is why
    // `send` rescales.
    video_stream_->time_base = c.time_base;
    video_stream_->avg_frame_rate = c.framerate;
    picture_.reset(av_frame_alloc());
    if (!picture_) {
        return "no memory for a picture";
    }
    picture_->format = c.pix_fmt;
    picture_->width = c.width;
    picture_->height = c.height;
    // Needs the format and size set above. Libav chooses the row stride, which may exceed the
    // width.
    if (const int code = av_frame_get_buffer(picture_.get(), 0); code < 0) {
        return av_text("the picture buffer", code);
    }
    return {};
}

std::string LibavEncoder::open_audio() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) {
        return "no AAC encoder in this libavcodec";
    }
    audio_.reset(avcodec_alloc_context3(codec));
    if (!audio_) {
        return "the AAC input was refused";
    }
    AVCodecContext& c = *audio_;
    c.sample_fmt = AV_SAMPLE_FMT_FLTP;
    c.sample_rate = kSampleRate;
    av_channel_layout_default(&c.ch_layout, kChannels);
    c.bit_rate = kAudioBitRate;
    c.time_base = {1, kSampleRate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) {
        c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (const int code = avcodec_open2(&c, codec, nullptr); code < 0) {
        return av_text("the AAC input was refused", code);
    }
    audio_stream_ = avformat_new_stream(format_, nullptr);
    if (!audio_stream_ || avcodec_parameters_from_context(audio_stream_->codecpar, &c) < 0) {
        return "the AAC input was refused";
    }
    audio_stream_->time_base = c.time_base;
    sound_.reset(av_frame_alloc());
    if (!sound_) {
        return "no memory for sound";
    }
    sound_->format = c.sample_fmt;
    sound_->sample_rate = c.sample_rate;
    // The encoder sets its frame size on opening; 0 would mean any size is accepted, and then 1024
    // is used. `write_audio` cuts the sound into blocks of this length.
    sound_->nb_samples = c.frame_size > 0 ? c.frame_size : 1024;
    av_channel_layout_copy(&sound_->ch_layout, &c.ch_layout);
    if (const int code = av_frame_get_buffer(sound_.get(), 0); code < 0) {
        return av_text("the PCM format", code);
    }
    return {};
}

// Expects width x height x 3 / 2 bytes without row padding, at the size given to `open`.
std::string LibavEncoder::write(std::span<const std::uint8_t> nv12, std::uint64_t frame) {
    AVFrame& picture = *picture_;
    // The encoder may still hold a reference to the previous picture. This gives the frame a
    // buffer of its own in that case, so the copy below does not change a picture waiting to be
    // encoded.
    if (const int code = av_frame_make_writable(&picture); code < 0) {
        return av_text("the picture buffer", code);
    }
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    // Copied row by row because the source rows are packed while the frame's rows lie `linesize`
    // bytes apart.
    for (std::size_t row = 0; row < height; ++row) {
        std::memcpy(picture.data[0] + row * static_cast<std::size_t>(picture.linesize[0]),
                    nv12.data() + row * width, width);
    }
    const std::uint8_t* chroma = nv12.data() + width * height;
    // Half as many rows as luma but just as wide in bytes: width / 2 pairs of U and V.
    for (std::size_t row = 0; row < height / 2; ++row) {
        std::memcpy(picture.data[1] + row * static_cast<std::size_t>(picture.linesize[1]),
                    chroma + row * width, width);
    }
    // Computed from the frame number, so rounding does not add up: at 59.94 frames a second,
    // frames 1, 2 and 3 land on 1502, 3003 and 4505.
    picture.pts = std::llround(static_cast<double>(frame) * kVideoTimeScale / fps_);
    return send(video_.get(), video_stream_, &picture);
}

// Collects blocks of any length and encodes whole frames from them. With 1024-frame blocks, a
// first call of 800 stereo frames only waits; a second makes 1600, of which 1024 are encoded and
// 576 stay, starting at position 1024.
std::string LibavEncoder::write_audio(std::span<const std::int16_t> samples,
                                      std::uint64_t position) {
    if (!audio_ || samples.empty()) {
        return {};
    }
    // The position is taken only when nothing waits. Otherwise the new samples are treated as
    // following directly on the waiting ones.
    if (pending_.empty()) {
        pending_position_ = static_cast<std::int64_t>(position);
    }
    pending_.insert(pending_.end(), samples.begin(), samples.end());
    const auto frame_size = static_cast<std::size_t>(sound_->nb_samples);
    while (pending_.size() >= frame_size * kChannels) {
        if (std::string text = encode_audio_frame(static_cast<int>(frame_size)); !text.empty()) {
            return text;
        }
    }
    return {};
}

/// Encodes the first `samples` stereo frames that wait, planar floats as the AAC encoder takes.
std::string LibavEncoder::encode_audio_frame(int samples) {
    AVFrame& sound = *sound_;
    if (const int code = av_frame_make_writable(&sound); code < 0) {
        return av_text("the sound buffer", code);
    }
    sound.nb_samples = samples;
    auto* left = reinterpret_cast<float*>(sound.data[0]);
    auto* right = reinterpret_cast<float*>(sound.data[1]);
    for (int i = 0; i < samples; ++i) {
        // Maps -32768 to -1.0 and 32767 to just under 1.0.
        left[i] = static_cast<float>(pending_[static_cast<std::size_t>(2 * i)]) / 32768.0f;
        right[i] = static_cast<float>(pending_[static_cast<std::size_t>(2 * i + 1)]) / 32768.0f;
    }
    // The audio time base is 1/48000, so the position serves as the time stamp unchanged. It must
    // be read before it advances below.
    sound.pts = pending_position_;
    pending_.erase(pending_.begin(), pending_.begin() + 2 * samples);
    pending_position_ += samples;
    return send(audio_.get(), audio_stream_, &sound);
}

// Gives the codec one frame, then writes out all the packets it has ready, which may be none or
// several. A null frame starts the final drain, after which the codec takes no more frames.
std::string LibavEncoder::send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (const int code = avcodec_send_frame(codec, frame); code < 0) {
        return av_text(codec == video_.get() ? "the H.264 encoder" : "the AAC encoder", code);
    }
    for (;;) {
        const int code = avcodec_receive_packet(codec, packet_.get());
        // Normal ends of the loop: the codec wants more input, or it is fully drained. Emptying it
        // here keeps the next `avcodec_send_frame` from being refused for pending output.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return {};
        }
        if (code < 0) {
            return av_text("the encoder", code);
        }
        av_packet_rescale_ts(packet_.get(), codec->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // Holds packets back as needed to order the two streams by decoding time. It takes over
        // the packet's data and leaves the packet blank for reuse.
        if (const int written = av_interleaved_write_frame(format_, packet_.get()); written < 0) {
            return av_text("cannot write the MP4 file", written);
        }
    }
}

// Drains the waiting sound, then both encoders, then completes the file. The first error is the
// one returned; later ones do not replace it, and the resources are freed either way.
std::string LibavEncoder::close() {
    std::string text;
    if (header_written_) {
        if (audio_ && !pending_.empty()) {
            const auto frames = static_cast<int>(pending_.size() / kChannels);
            // Some encoders accept a short last frame. For the others the rest is filled with
            // silence: 300 waiting frames become 1024.
            const bool small_last = audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
            if (!small_last) {
                pending_.resize(static_cast<std::size_t>(sound_->nb_samples) * kChannels, 0);
            }
            text = encode_audio_frame(small_last ? frames : sound_->nb_samples);
        }
        if (text.empty()) {
            text = send(video_.get(), video_stream_, nullptr);
        }
        if (text.empty() && audio_) {
            text = send(audio_.get(), audio_stream_, nullptr);
        }
        // Tried even after an encoding error, so that the packets already written can still get an
        // index.
        if (const int code = av_write_trailer(format_); code < 0 && text.empty()) {
            text = av_text("finishWriting", code);
        }
    }
    // Checked because buffered bytes may reach the disk only now. The call also nulls `pb`, so
    // `release` does not close it again.
    if (format_ && format_->pb) {
        if (const int code = avio_closep(&format_->pb); code < 0 && text.empty()) {
            text = av_text("cannot write the MP4 file", code);
        }
    }
    release();
    return text;
}

// Can run again without effect, as `close` and the destructor both call it: each pointer is null
// after the first time.
void LibavEncoder::release() {
    picture_.reset();
    sound_.reset();
    video_.reset();
    audio_.reset();
    packet_.reset();
    if (format_) {
        // Freeing the format context does not close its file.
        if (format_->pb) {
            avio_closep(&format_->pb);
        }
        avformat_free_context(format_);
        format_ = nullptr;
    }
    header_written_ = false;
}

}  // namespace

std::unique_ptr<Mp4Writer::Encoder> make_platform_encoder() {
    // The encoders' statistics would fill the terminal; their errors come back as texts.
    av_log_set_level(AV_LOG_ERROR);
    return std::make_unique<LibavEncoder>();
}

// Looks up the same name as `open_video`, so both agree on which encoder counts.
bool platform_encoder_available() {
    return avcodec_find_encoder_by_name(kH264Encoder) != nullptr;
}

}  // namespace trov::video
