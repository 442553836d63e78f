#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace trov::video {

/// The average bit rate of a video export: a quarter of a bit a pixel a frame, kept to 4 to 150
/// Mbit/s.
std::uint32_t mp4_bitrate(std::uint32_t width, std::uint32_t height, double fps);

/// Records a video export as an MP4 file of H.264 video and, when asked, AAC sound at 48 kHz
/// stereo. One writer thread, started by `start` and joined by `finish` or the destructor,
/// converts each frame to NV12 and hands it to the encoder, which the thread creates and owns; at
/// most three frames wait, and `push` blocks while they do; sound blocks never wait. `start`,
/// `push`, `push_audio` and `finish` belong to one producer thread; the state may be read from any.
class Mp4Writer {
public:
    struct Settings {
        std::string path;
        std::uint32_t width = 0;  ///< even
        std::uint32_t height = 0;
        double fps = 60;
        std::uint32_t bit_rate = 0;
        bool sound = false;
    };

    /// What turns pictures and sound into the file, on the writer thread only. Each call answers
    /// an error text, empty on success.
    class Encoder {
    public:
        virtual ~Encoder() = default;
        /// Deletes an old file at the path first.
        virtual std::string open(const Settings& settings) = 0;
        /// One NV12 picture, the n-th from 0.
        virtual std::string write(std::span<const std::uint8_t> nv12, std::uint64_t frame) = 0;
        /// Interleaved stereo samples whose first frame is `position` 48 kHz frames in.
        virtual std::string write_audio(std::span<const std::int16_t> samples,
                                        std::uint64_t position) = 0;
        /// Completes the file, or leaves it when nothing was written.
        virtual std::string close() = 0;
    };
    using EncoderFactory = std::function<std::unique_ptr<Encoder>()>;

    /// With this build's encoder.
    Mp4Writer();
    explicit Mp4Writer(EncoderFactory factory);
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;
    ~Mp4Writer();

    /// Whether this build can write MP4 files: it has the encoder and it finds H.264.
    static bool available();

    /// Ends a recording still running, then opens the file. True when the encoder opened and
    /// recording runs; false with `error_text` otherwise ("no size" for a side below 2).
    bool start(const std::string& path, std::uint32_t width, std::uint32_t height, double fps,
               std::uint32_t bit_rate, bool sound);
    bool push(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t> pixels);
    bool push_audio(std::vector<std::int16_t> samples);
    /// Encodes everything queued and completes the file.
    void finish();

    std::uint32_t frames_written() const;
    bool error() const;
    std::string error_text() const;

private:
    struct Item {
        bool sound = false;
        std::vector<std::uint32_t> pixels;
        std::vector<std::int16_t> samples;
        std::uint64_t position = 0;  ///< of a sound block, in 48 kHz frames
    };

    bool refuses() const;
    void run();
    void encode_items(Encoder& encoder);
    void fail(const std::string& text);

    EncoderFactory factory_;
    Settings settings_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    std::uint64_t frames_waiting_ = 0;
    std::uint64_t sound_position_ = 0;
    bool finishing_ = false;
    bool failed_ = false;
    bool started_ = false;  ///< the encoder has answered
    bool opened_ = false;
    std::string error_text_;
    std::uint32_t frames_written_ = 0;
    std::thread thread_;
};

/// The encoder of this build over libavformat and libavcodec; null when the build has none.
std::unique_ptr<Mp4Writer::Encoder> make_platform_encoder();
/// Whether that encoder can write H.264 here.
bool platform_encoder_available();

}  // namespace trov::video
