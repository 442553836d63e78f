#pragma once

namespace trov::render {

constexpr float kMinRenderScale = 0.5f;
constexpr float kMaxRenderScale = 4.0f;

/// Dynamic resolution. It judges the frames a second at a time, lowers the 3D render scale when
/// they miss their budget, and raises it again step by step, waiting longer after each raise
/// that failed. Times are in milliseconds.
class DynamicScale {
public:
    /// Starts again with `scale` as the upper limit. A positive `ceiling` is where it starts.
    void reset(float scale, float refresh_hz, float ceiling);

    /// Takes one presented frame and returns the scale for the next.
    float frame(double frame_ms, double work_ms);

    float scale() const { return scale_; }
    float max_scale() const { return max_scale_; }

private:
    static constexpr double kSixtyHertz = 1000.0 / 60.0;
    static constexpr float kNoBadScale = 1e9f;

    struct Window {
        double frame = 0;
        double work = 0;
        int frames = 0;
        int doubled = 0;  ///< Frames that, with the spike before them, lost a whole refresh.
    };

    void forget_hitch();
    void count(double frame_ms, double work_ms);
    void judge(const Window& window);
    void undo_raise();
    void try_raise();
    void lower(double average);

    double budget_ = kSixtyHertz;
    double refresh_ = kSixtyHertz;
    double spike_ = 0;  ///< The previous frame's time when it was slow.
    float max_scale_ = 1;
    float scale_ = 1;
    float prev_scale_ = 1;
    Window window_;
    int calm_ = 0;
    int raise_wait_ = 5;
    float bad_scale_ = kNoBadScale;  ///< Failed recently; raises stay below it.
    int bad_scale_windows_ = 0;
    bool raised_ = false;
    bool settling_ = true;  ///< After a reset or a hitch one calm window is enough to raise.
    int skip_ = 0;          ///< Windows that may not lower the scale.
};

}  // namespace trov::render
