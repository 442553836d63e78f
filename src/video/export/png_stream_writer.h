#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/files/host_files.h"

namespace trov::video {

/// Records a video export as PNG pictures: each pushed RGBA frame becomes an RGB PNG, appended to
/// numbered segment files "frames-NNN.pngs" in one folder, a fixed number of whole PNG files one
/// after another in each. One writer thread, started by `start` and joined by `finish` or the
/// destructor, compresses and writes; at most three frames wait, and `push` blocks while they do.
/// `start`, `push` and `finish` belong to one producer thread; the counters may be read from any.
class PngStreamWriter {
public:
    PngStreamWriter() = default;
    PngStreamWriter(const PngStreamWriter&) = delete;
    PngStreamWriter& operator=(const PngStreamWriter&) = delete;
    /// Writes what waits and closes the last segment.
    ~PngStreamWriter();

    /// Ends a recording still running, creates the folder and starts a fresh one with zeroed
    /// counters. False, with no thread, when the folder cannot be made.
    bool start(const std::string& folder, std::uint32_t frames_per_file, int level);
    /// False when nothing runs, the writer has failed or finish was asked for.
    bool push(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t> pixels);
    /// Writes every frame already queued, then ends the thread.
    void finish();

    std::uint32_t frames_written() const;
    /// Segment files opened so far.
    std::uint32_t files() const;
    /// A segment could not be made or written, or the writer broke down: frames that waited were
    /// dropped, and later pushes are refused.
    bool error() const;

    /// "frames-%03u.pngs".
    static std::string segment_name(std::uint32_t n);

private:
    struct Frame {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> pixels;
    };

    void run();
    void write_frames();
    bool write_picture(const Frame& frame);
    void fail();

    std::string folder_;
    std::uint32_t frames_per_file_ = 1;
    int level_ = 1;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> queue_;
    bool finishing_ = false;
    bool failed_ = false;
    std::uint32_t frames_written_ = 0;
    std::uint32_t files_ = 0;
    std::thread thread_;

    // The writer thread's own.
    HostStream segment_;
    std::uint32_t segment_frames_ = 0;
};

}  // namespace trov::video
