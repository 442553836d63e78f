/*
 * Passes frames and sound from a producer to one writer thread through a queue guarded by a mutex.
 * `start` launches the thread and waits for the encoder's answer, the push calls append items, and
 * `finish` lets the queue run empty before it joins the thread. A single condition variable serves
 * all the waits, so changes are announced with `notify_all`. The first failure is kept as the
 * error text, and from then on pushes are refused.
 */
#include "video/mp4/mp4_writer.h"

#include <algorithm>
#include <exception>

#include "video/mp4/nv12.h"

namespace trov::video {
namespace {

constexpr std::uint64_t kMostFramesWaiting = 3;
constexpr double kMinBitRate = 4'000'000;
constexpr double kMaxBitRate = 150'000'000;

}  // namespace

std::uint32_t mp4_bitrate(std::uint32_t width, std::uint32_t height, double fps) {
    // Starting with the factor 0.25 makes the product a double, so large sizes cannot overflow 32
    // bits. 1920 x 1080 at 60 gives 31,104,000; 640 x 448 at 30 gives 2,150,400 and is raised to
    // 4,000,000.
    const double rate = width * 0.25 * height * std::max(fps, 1.0);
    return static_cast<std::uint32_t>(std::clamp(rate, kMinBitRate, kMaxBitRate));
}

Mp4Writer::Mp4Writer() : Mp4Writer(make_platform_encoder) {}

Mp4Writer::Mp4Writer(EncoderFactory factory) : factory_(std::move(factory)) {}

Mp4Writer::~Mp4Writer() {
    finish();
}

bool Mp4Writer::available() {
    return platform_encoder_available();
}

bool Mp4Writer::start(const std::string& path, std::uint32_t width, std::uint32_t height,
                      double fps, std::uint32_t bit_rate, bool sound) {
    // Joins the old thread first, because that thread reads `settings_` without the lock.
    finish();
    // Clearing the low bit rounds odd sides down, as NV12 chroma covers 2 x 2 blocks: 641 becomes
    // 640, and 1 becomes 0, which is refused below. Frames must then be pushed at the rounded
    // size.
    settings_ = {path, width & ~1u, height & ~1u, fps > 0 ? fps : 60.0, bit_rate, sound};
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        frames_waiting_ = 0;
        sound_position_ = 0;
        finishing_ = false;
        failed_ = false;
        started_ = false;
        opened_ = false;
        error_text_.clear();
        frames_written_ = 0;
        if (settings_.width == 0 || settings_.height == 0) {
            error_text_ = "no size";
            return false;
        }
    }
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // The encoder is opened on the writer thread, so its result has to be awaited here.
    changed_.wait(lock, [&] { return started_; });
    if (opened_) {
        return true;
    }
    // Unlocked before the join, since the ending thread may still need the mutex.
    lock.unlock();
    thread_.join();
    return false;
}

// Call with the mutex held.
bool Mp4Writer::refuses() const {
    return !thread_.joinable() || failed_ || finishing_ || !opened_;
}

bool Mp4Writer::push(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t> pixels) {
    std::unique_lock lock(mutex_);
    if (refuses()) {
        return false;
    }
    const std::size_t needed = std::size_t{width} * height;
    // A wrong size fails the recording for good, though frames already queued are still encoded.
    if (width != settings_.width || height != settings_.height || pixels.size() < needed) {
        failed_ = true;
        error_text_ = "a frame of another size";
        changed_.notify_all();
        return false;
    }
    // Holds the producer back while the encoder is behind. A failure also ends the wait, as no
    // slot may ever come free then.
    changed_.wait(lock, [&] { return frames_waiting_ < kMostFramesWaiting || failed_; });
    if (failed_) {
        return false;
    }
    queue_.push_back({false, std::move(pixels), {}, 0});
    ++frames_waiting_;
    changed_.notify_all();
    return true;
}

bool Mp4Writer::push_audio(std::vector<std::int16_t> samples) {
    const std::lock_guard lock(mutex_);
    if (refuses()) {
        return false;
    }
    if (!settings_.sound || samples.empty()) {
        return true;
    }
    // Two samples make one stereo frame: a block of 1600 samples moves the next position on by
    // 800.
    const std::uint64_t frames = samples.size() / 2;
    queue_.push_back({true, {}, std::move(samples), sound_position_});
    sound_position_ += frames;
    changed_.notify_all();
    return true;
}

// Harmless when nothing runs or when called twice, since only a joinable thread is joined.
void Mp4Writer::finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::uint32_t Mp4Writer::frames_written() const {
    const std::lock_guard lock(mutex_);
    return frames_written_;
}

bool Mp4Writer::error() const {
    const std::lock_guard lock(mutex_);
    return failed_;
}

std::string Mp4Writer::error_text() const {
    const std::lock_guard lock(mutex_);
    return error_text_;
}

// Exceptions are caught here and turned into error texts; one that left the thread function would
// end the program.
void Mp4Writer::run() {
    std::unique_ptr<Encoder> encoder;
    std::string opening;
    try {
        encoder = factory_ ? factory_() : nullptr;
        opening = encoder ? encoder->open(settings_) : "no MP4 encoder in this build";
    } catch (const std::exception& error) {
        opening = error.what();
    }
    {
        const std::lock_guard lock(mutex_);
        started_ = true;
        opened_ = opening.empty();
        if (!opened_) {
            failed_ = true;
            error_text_ = opening;
        }
    }
    changed_.notify_all();
    if (!opening.empty()) {
        if (encoder) {
            try {
                // A failed open may leave things half built, so the encoder still gets its
                // `close`.
                encoder->close();
            } catch (const std::exception&) {
                // The open failure is the one worth telling.
            }
        }
        return;
    }
    try {
        encode_items(*encoder);
    } catch (const std::exception& error) {
        fail(error.what());
    }
    std::string closing;
    try {
        // Runs after an encoding failure too, so the encoder can finish or free its file.
        closing = encoder->close();
    } catch (const std::exception& error) {
        closing = error.what();
    }
    if (!closing.empty()) {
        fail(closing);
    }
}

void Mp4Writer::encode_items(Encoder& encoder) {
    std::vector<std::uint8_t> nv12(std::size_t{settings_.width} * settings_.height * 3 / 2);
    std::uint64_t frame_index = 0;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty() || finishing_; });
            // Reached with an empty queue only when finishing, so everything queued before
            // `finish` is encoded first.
            if (queue_.empty()) {
                return;
            }
            item = std::move(queue_.front());
            queue_.pop_front();
            if (!item.sound) {
                --frames_waiting_;
            }
        }
        // Wakes a `push` waiting for a slot; the lock is already released, so conversion does not
        // block the producer.
        changed_.notify_all();
        std::string text;
        if (item.sound) {
            text = encoder.write_audio(item.samples, item.position);
        } else {
            rgba_to_nv12(settings_.width, settings_.height, item.pixels, nv12);
            text = encoder.write(nv12, frame_index);
        }
        if (!text.empty()) {
            fail(text);
            return;
        }
        if (!item.sound) {
            ++frame_index;
            const std::lock_guard lock(mutex_);
            ++frames_written_;
        }
    }
}

// Drops the queued items and zeroes the count, which also frees a blocked `push` to return false.
void Mp4Writer::fail(const std::string& text) {
    {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        if (error_text_.empty()) {
            error_text_ = text;
        }
        queue_.clear();
        frames_waiting_ = 0;
    }
    changed_.notify_all();
}

}  // namespace trov::video
