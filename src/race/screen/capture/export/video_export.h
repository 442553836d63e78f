#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/files/temporary_place.h"
#include "core/maths/vec.h"
#include "core/time/tick.h"
#include "race/screen/capture/export/export_settings.h"
#include "race/screen/capture/sample_source.h"
#include "render/math/matrix.h"
#include "video/export/png_stream_writer.h"
#include "video/mp4/mp4_writer.h"
#include "video/wav.h"

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// Where the race camera stands: eye, view and vertical field of view.
struct RigPose {
    Vec3 eye;
    render::Mat4 view;
    float fov = 0.8f;
};

/// What a video export is started with.
struct ExportPlan {
    std::string base_path;  ///< The folder of PNG frames; the MP4 file is this + ".mp4".
    ExportSettings settings;
    double tick_length = kTickSeconds;
    std::size_t replay_ticks = 0;
    bool mp4_available = false;
    /// The MP4 encoder; empty for this build's own.
    video::Mp4Writer::EncoderFactory encoder;
};

/// What a frame of the running export sees of the race.
struct ExportFrame {
    bool cancel_pressed = false;  ///< Circle or Start.
    bool paused = false;
    bool playing = false;  ///< The replay plays on.
    bool at_end = false;   ///< Its last tick has been played, or there is none to play.
    RigPose camera;        ///< The race camera now.
};

/// A replay recorded offline into a video: each frame the average of 16 to 64 samples spread over
/// a shutter, with the camera moved smoothly from the last frame to this one, and the sound taken
/// one tick at a time in step with the pictures. It owns its writers (an MP4 file, or PNG segments
/// with "audio.wav" and a "README.txt"), which encode on threads of their own; everything here is
/// called on the main thread, which pushes frames and sound and joins the writers at the end. The
/// file or folder is written under a temporary name and takes its own only when it is whole, so
/// an export that fails or is killed leaves nothing under that name.
class VideoExport : public SampleSource {
public:
    /// What the screen does after `next`.
    enum class Next : std::uint8_t {
        sample,     ///< Draw more samples of the same moment; no tick runs.
        advance,    ///< A frame is out: run `ticks_per_frame()` ticks, each with its sound.
        done,       ///< Finish it.
        cancelled,  ///< Finish it as cancelled.
    };

    /// Opens the writers for `plan`. Null, with the toast "Could not make the video folder", when
    /// the PNG folder cannot be made; other troubles are in `toasts` and the log.
    static std::unique_ptr<VideoExport> open(const ExportPlan& plan,
                                             std::vector<std::string>& toasts);
    ~VideoExport() override;

    /// Recording starts with the race camera as it is now; logs what is recorded.
    void begin(const RigPose& camera, std::uint64_t now_ns);
    Next next(const ExportFrame& frame);
    /// The time each of a frame's ticks is run with: one tick, for the drive loop's clock.
    double tick_time() const;
    /// The time a video frame stands for once its ticks have run, which the screen's frame time
    /// becomes (the scenery fades by it).
    double frame_time() const;
    /// After each tick that was run: its sound from `capture` (interleaved stereo at 48 kHz, with
    /// the music when asked), saved when the export records sound.
    void tick_sound(const std::function<void(std::int16_t*, std::size_t, bool)>& capture);
    /// The samples to draw this frame, kept to about 40..80 ms of drawing.
    int batch(std::uint64_t now_ns);
    /// After a sample: whether another is drawn this frame.
    bool more(double sample_ms) override;

    SampleRequest request(const CaptureRace& race, int samples) override;
    void begin_sample(const CaptureRace& race, const race::PhotoSample& sample) override;
    bool env_cube(const CaptureRace& race, const std::function<bool()>& draw_cube) override;
    void end_sample(const CaptureRace& race) override;
    std::optional<sim::VehicleState> opponent_state(const CaptureRace& race,
                                                    int opponent) const override;
    const render::Mat4& lens_matrix() const override { return lens_matrix_; }
    /// Reads the accumulated picture once a frame's samples are in; set by the host.
    std::function<bool(std::vector<std::uint32_t>&, int&, int&)> read_picture;
    /// How many samples the view holds now; set by the host.
    std::function<int()> accumulated;

    /// Closes the writers and writes the read-me; the toast to show. Logs the outcome.
    std::string finish(bool cancelled);
    /// The progress panel over the canvas.
    void draw(Ui& ui, std::uint64_t now_ns) const;

    int ticks_per_frame() const { return ticks_per_frame_; }
    int width() const { return static_cast<int>(width_); }
    int height() const { return static_cast<int>(height_); }
    bool frame_ready() const { return frame_ready_; }
    bool failed() const { return failed_; }
    bool mp4() const { return mp4_; }
    std::uint32_t frames_total() const { return frames_total_; }
    std::uint32_t frames_written() const { return frames_written_; }
    const std::string& base_path() const { return base_path_; }

private:
    VideoExport() = default;
    void start_mp4(const ExportPlan& plan, std::vector<std::string>& toasts);
    bool start_png(const ExportPlan& plan);
    /// The finished file or folder takes its final name; one that failed is removed instead.
    bool put_output_in_place();
    void push_frame();
    std::string readme(std::uint32_t frames) const;
    void set_camera(const CaptureRace& race, const RigPose& pose) const;

    /// The file or folder being written, under a temporary name until it is whole. Declared
    /// before the writers, so that they have stopped before it goes.
    std::unique_ptr<TemporaryPlace> output_;
    video::PngStreamWriter png_;
    std::unique_ptr<video::Mp4Writer> mp4_writer_;
    bool mp4_ = false;
    std::string base_path_;
    std::uint32_t frames_total_ = 0;
    std::uint32_t frames_written_ = 0;
    double fps_ = 60;
    double tick_length_ = kTickSeconds;
    int ticks_per_frame_ = 1;
    float exposure_ticks_ = 0.5f;
    int shutter_ = 180;
    int samples_ = 16;
    int env_renders_ = 4;
    bool env_ready_ = false;
    bool sound_ = true;
    bool music_ = true;
    video::WavWriter wav_;
    bool wav_open_ = false;
    bool wav_failed_ = false;  ///< A block of "audio.wav" could not be written.
    std::uint64_t audio_ticks_ = 0;
    std::vector<std::int16_t> audio_block_;
    std::uint64_t start_ns_ = 0;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    bool frame_ready_ = false;
    int batch_ = 1;
    std::uint64_t last_batch_ns_ = 0;
    bool failed_ = false;
    RigPose prev_camera_;
    RigPose frame_camera_;
    sim::VehicleState saved_player_state_;
    bool sampling_ = false;
    float sample_time_ = 0;
    std::optional<float> sample_alpha_;
    render::Mat4 lens_matrix_;
};

/// The README's ffmpeg line for PNG segments: the frame rate, the segment list and the sound.
std::string export_ffmpeg_line(double fps, const std::string& segments, bool sound);

}  // namespace trov::race_screen
