/*
 * Encodes pictures as PNGs on a worker thread and writes them one after another into numbered
 * files. push hands frames over through a short queue and blocks while it is full; finish lets the
 * worker empty the queue and then joins it. mutex_ guards the queue, the flags and the counters,
 * and changed_ wakes both sides. The open segment belongs to the worker while it runs.
 */
#include "video/export/png_stream_writer.h"

#include <exception>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "video/png.h"

namespace trov::video {
namespace {

constexpr std::size_t kMostWaiting = 3;

}  // namespace

PngStreamWriter::~PngStreamWriter() {
    finish();
}

bool PngStreamWriter::start(const std::string& folder, std::uint32_t frames_per_file, int level) {
    // An earlier run must be joined first, because assigning to a joinable std::thread ends the
    // program.
    finish();
    if (!host_make_dir(folder)) {
        return false;
    }
    folder_ = folder;
    frames_per_file_ = std::max<std::uint32_t>(frames_per_file, 1);
    level_ = level;
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        finishing_ = false;
        failed_ = false;
        frames_written_ = 0;
        files_ = 0;
    }
    segment_.reset();
    segment_frames_ = 0;
    thread_ = std::thread([this] { run(); });
    return true;
}

bool PngStreamWriter::push(std::uint32_t width, std::uint32_t height,
                           std::vector<std::uint32_t> pixels) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || failed_ || finishing_) {
        return false;
    }
    // Up to three frames wait besides the one being written. A failure ends the wait too, since
    // the worker then takes no more frames.
    changed_.wait(lock, [&] { return queue_.size() < kMostWaiting || failed_; });
    if (failed_) {
        return false;
    }
    queue_.push_back({width, height, std::move(pixels)});
    changed_.notify_all();
    return true;
}

void PngStreamWriter::finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::uint32_t PngStreamWriter::frames_written() const {
    const std::lock_guard lock(mutex_);
    return frames_written_;
}

std::uint32_t PngStreamWriter::files() const {
    const std::lock_guard lock(mutex_);
    return files_;
}

bool PngStreamWriter::error() const {
    const std::lock_guard lock(mutex_);
    return failed_;
}

std::string PngStreamWriter::segment_name(std::uint32_t n) {
    return strprintf("frames-%03u.pngs", n);
}

void PngStreamWriter::run() {
    // An exception that left the thread's function would end the program.
    try {
        write_frames();
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Video export: the PNG writer stopped: %s", error.what());
        fail();
    }
    // A segment whose last bytes do not reach the disk is as lost as a short write.
    if (segment_ && !host_close(segment_)) {
        // This can happen after the last frame was counted, so error() is final only once finish()
        // has returned.
        fail();
    }
}

void PngStreamWriter::write_frames() {
    for (;;) {
        Frame frame;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !queue_.empty() || finishing_ || failed_; });
            // finishing_ alone does not end the loop: frames still queued are written first. A
            // failure ends it at once.
            if (queue_.empty() || failed_) {
                return;
            }
            frame = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all();
        if (!write_picture(frame)) {
            fail();
            return;
        }
        const std::lock_guard lock(mutex_);
        ++frames_written_;
    }
}

bool PngStreamWriter::write_picture(const Frame& frame) {
    const Bytes png = encode_png_rgb(frame.width, frame.height, frame.pixels, level_);
    if (!segment_ || segment_frames_ >= frames_per_file_) {
        if (segment_ && !host_close(segment_)) {
            return false;
        }
        // files() gives the next number, counted from 0, and takes the lock itself, so it is
        // called before the guard below. With 100 frames per file, the 101st picture opens
        // frames-001.pngs.
        segment_ = host_open_write(folder_ + "/" + segment_name(files()));
        if (!segment_) {
            return false;
        }
        const std::lock_guard lock(mutex_);
        ++files_;
        segment_frames_ = 0;
    }
    if (!host_write(segment_, png)) {
        return false;
    }
    ++segment_frames_;
    return true;
}

void PngStreamWriter::fail() {
    {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        // Frees the waiting pictures, which will not be written; the notification below then
        // releases a blocked push, which returns false.
        queue_.clear();
    }
    changed_.notify_all();
}

}  // namespace trov::video
