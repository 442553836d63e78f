#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/maths/vec.h"
#include "race/camera/photo_camera.h"
#include "render/math/matrix.h"

namespace trov::race_screen {

/// The "Film" replay pictures, which imitate the console's output: every shown frame is drawn up
/// to 64 times into a small picture of fixed size, each time a little later between the previous
/// shown frame and this one and a little shifted, and the draws are averaged, at 30 frames a
/// second and 4:3. This class owns the sampling: the budget that keeps the frame rate, the plan of
/// how many samples a frame gets, when each lies, and the camera between the two frames. Its host
/// draws the samples and keeps the setting. Main thread only.
class FilmPicture {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    /// By mode: 448p, 720p.
    static constexpr std::array<Size, 2> kSizes = {{{640, 448}, {960, 720}}};
    static constexpr int kMostSamples = 64;

    struct Camera {
        Vec3 eye;
        render::Mat4 view;
        float fov = 0.8f;
    };

    /// What `next` hands out.
    struct Request {
        enum class Status : std::uint8_t { draw_normally = 0, draw_sample = 1, done = 2 };
        Status status = Status::done;
        race::PhotoSample sample;
    };

    /// The mode of a setting value ("448p", "720p", letter case aside); none for anything else.
    static std::optional<int> mode_of(std::string_view setting);
    /// The setting value of a mode; "off" for none.
    static const char* setting_of(std::optional<int> mode);
    /// "Replay picture: " and "Film 448p", "Film 720p" or "Standard".
    static std::string_view item_text(std::optional<int> mode);

    explicit FilmPicture(int mode);

    int mode() const { return mode_; }
    Size size() const { return kSizes[static_cast<std::size_t>(mode_)]; }
    /// Starts over in a mode, with no frame before and the budget as at first.
    void restart(int mode);
    /// Once a frame before drawing: the time from which this frame's budget counts.
    void sync(std::uint64_t now_ns);

    /// Starts a shown frame at `frame_time` ticks (recorded ticks plus the fraction of the next),
    /// `leftover` the drive loop's fraction of a tick, with the rig's camera; the most samples.
    int begin_frame(std::uint64_t now_ns, int frame_cap, double frame_time, float leftover,
                    const Camera& current);
    /// The next sample, planned from the time left.
    Request next(std::uint64_t now_ns);
    /// The camera that a sample sees: the blend between the two frames' cameras at its time, or
    /// the current one across a cut.
    Camera camera_at(const race::PhotoSample& sample) const;
    /// The camera to put back after a sample.
    const Camera& current_camera() const { return to_camera_; }
    /// How far between the last two ticks a sample's cars are drawn.
    static float draw_fraction(const race::PhotoSample& sample);
    /// Whether the environment cube is due before this sample: at the first and every fourth, and
    /// until one has been drawn this frame. `drawn` says whether the last try succeeded.
    bool env_cube_due() const;
    void env_cube_drawn(bool drawn) { env_ok_ = drawn; }
    /// After a sample that cost `sample_ms`; false when no further one fits in this frame.
    bool more(double sample_ms);

    // Read by the host's tests and its log.
    double reserve_ms() const { return reserve_ms_; }
    double sample_cost_ms() const { return sample_ms_; }
    float span() const { return span_; }

private:
    void adapt_budget(std::uint64_t now_ns, double frame_ms);
    int planned_total(int taken, std::uint64_t now_ns);

    int mode_ = 0;
    std::uint64_t sync_time_ = 0;
    std::uint64_t deadline_ = 0;
    int samples_ = 0;
    double weight_ = 0;
    double sample_ms_ = 0;
    double reserve_ms_ = 3;
    double overrun_ms_ = 0;
    std::uint64_t frame_start_ = 0;
    bool finished_ = false;
    bool has_previous_ = false;
    double previous_time_ = 0;
    Camera last_camera_;
    Camera from_camera_;
    Camera to_camera_;
    float span_ = 0;
    float close_ = 0;
    bool env_ok_ = false;
};

}  // namespace trov::race_screen
