// A running video export: its writers, its pace of samples and ticks, its sound and its end.

#include "race/screen/capture/export/video_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/files/host_files.h"
#include "core/files/paths.h"
#include "core/log/log.h"
#include "race/camera/camera_rig.h"
#include "race/clock/interpolate.h"
#include "race/screen/capture/car_history.h"
#include "race/screen/capture/photo_race.h"
#include "sim/field/race_field.h"

namespace trov::race_screen {
namespace {

// The length of a PNG segment in frames; readme quotes the same constant, so its text follows a
// change here.
constexpr std::uint32_t kFramesPerSegment = 600;
constexpr int kPngLevel = 1;
constexpr std::uint32_t kSoundRate = 48000;
// The gap between the two limits steadies batch: a batch just under 40 ms that doubles in size
// takes about 80 ms, so it isn't halved again at once.
constexpr std::uint64_t kFastBatchNs = 40'000'000;
constexpr std::uint64_t kSlowBatchNs = 80'000'000;
/// A touch over a tick, so that a frame of exactly one tick's time runs that one tick.
constexpr double kTickStretch = 1.000001;

float tick_fraction(float t) {
    return std::clamp(t + 1, 0.0f, 1.0f);
}

/// The segment files written, "frames-000.pngs|frames-001.pngs|...".
std::string segment_list(std::uint32_t files) {
    std::string list;
    for (std::uint32_t n = 0; n < files; ++n) {
        list += (n > 0 ? "|" : "") + video::PngStreamWriter::segment_name(n);
    }
    return list;
}

}  // namespace

// The file names are relative, so the command must run inside the export's folder. The frame rate
// stands before its input because ffmpeg applies an option to the file that follows it. With
// sound, -shortest ends the video with the shorter of the two streams.
std::string export_ffmpeg_line(double fps, const std::string& segments, bool sound) {
    char head[96];
    std::snprintf(head, sizeof head, "ffmpeg -framerate %.3f -f image2pipe -c:v png -i ", fps);
    std::string line = head;
    line += "\"concat:" + segments + "\"";
    line += sound ? " -i audio.wav" : "";
    line += " -c:v libx264 -pix_fmt yuv420p -crf 16";
    line += sound ? " -c:a aac -b:a 192k -shortest" : "";
    line += " video.mp4";
    return line;
}

// Tries MP4 first and falls back to a folder of PNG frames; the result is null only when that
// folder fails too. Messages for the player are added to toasts either way.
std::unique_ptr<VideoExport> VideoExport::open(const ExportPlan& plan,
                                               std::vector<std::string>& toasts) {
    std::unique_ptr<VideoExport> e(new VideoExport);
    const ExportSettings& s = plan.settings;
    e->base_path_ = plan.base_path;
    // A tick length of zero or less counts as 60 ticks a second, which avoids dividing by zero.
    const double rate = plan.tick_length > 0 ? 1 / plan.tick_length : 60;
    const ExportTiming timing = export_timing(plan.replay_ticks, rate, s.fps);
    e->tick_length_ = plan.tick_length;
    e->ticks_per_frame_ = timing.ticks_per_frame;
    e->fps_ = timing.fps;
    e->frames_total_ = timing.frames;
    e->width_ = static_cast<std::uint32_t>(s.width());
    e->height_ = static_cast<std::uint32_t>(s.height);
    e->sound_ = s.sound;
    e->music_ = s.music;
    e->shutter_ = s.shutter;
    e->samples_ = s.samples;
    // The shutter angle is a share of the frame's ticks: 180 degrees with 2 ticks a frame exposes
    // 180 / 360 * 2 = 1 tick.
    e->exposure_ticks_ =
        static_cast<float>(s.shutter) / 360 * static_cast<float>(timing.ticks_per_frame);
    // The cube is redrawn at most once a sample, so more renders than samples would have no use.
    e->env_renders_ = std::min(s.samples, s.reflections);
    // What an export that was killed left half-made goes before this one starts.
    remove_leftover_temporaries(std::string(path_parent(plan.base_path)));
    if (s.mp4 && plan.mp4_available) {
        e->start_mp4(plan, toasts);
    }
    if (!e->mp4_ && !e->start_png(plan)) {
        toasts.emplace_back("Could not make the video folder");
        return nullptr;
    }
    return e;
}

VideoExport::~VideoExport() = default;

// Failure isn't fatal here: mp4_ stays false, which sends open on to start_png.
void VideoExport::start_mp4(const ExportPlan& plan, std::vector<std::string>& toasts) {
    std::string why;
    output_ = TemporaryPlace::make(plan.base_path + ".mp4", TemporaryPlace::Kind::file, &why);
    mp4_writer_ = plan.encoder ? std::make_unique<video::Mp4Writer>(plan.encoder)
                               : std::make_unique<video::Mp4Writer>();
    if (output_) {
        const std::uint32_t rate_bits = video::mp4_bitrate(width_, height_, fps_);
        mp4_ = mp4_writer_->start(output_->path(), width_, height_, fps_, rate_bits,
                                  plan.settings.sound);
        why = mp4_writer_->error_text();
    }
    if (!mp4_) {
        log_message(LogLevel::warning, "Video export: no MP4 (%s); PNG frames instead",
                    why.c_str());
        toasts.emplace_back("No MP4 encoder: recording PNG frames");
        // The writer goes before the temporary file it was started on, and both must be gone
        // before start_png makes a folder in output_.
        mp4_writer_.reset();
        output_.reset();
    }
}

bool VideoExport::start_png(const ExportPlan& plan) {
    std::string why;
    output_ = TemporaryPlace::make(plan.base_path, TemporaryPlace::Kind::folder, &why);
    if (!output_ || !png_.start(output_->path(), kFramesPerSegment, kPngLevel)) {
        log_message(LogLevel::warning, "Video export: no folder for the frames: %s", why.c_str());
        return false;
    }
    if (plan.settings.sound) {
        wav_open_ = wav_.open(output_->path() + "/audio.wav", kSoundRate, 2);
        // A missing sound file is only logged, since the frames are still worth keeping. wav_open_
        // then keeps tick_sound from writing and the sound out of the ffmpeg line.
        if (!wav_open_) {
            log_message(LogLevel::warning, "Video export: no audio.wav");
        }
    }
    return true;
}

void VideoExport::begin(const RigPose& camera, std::uint64_t now_ns) {
    start_ns_ = now_ns;
    // The first frame has no earlier one, so its samples blend from this pose, the camera at the
    // start.
    prev_camera_ = camera;
    log_message(LogLevel::info,
                "Video export: %u frames at %.3f fps, %d x %d, %d degree shutter, %d samples, "
                "into %s%s, written as %s%s until it is whole",
                frames_total_, fps_, width(), height(), shutter_, samples_, base_path_.c_str(),
                mp4_ ? ".mp4" : "/", output_->path().c_str(), mp4_ ? "" : "/");
}

// Decides the loop's next move. A failure ends the export at once, and a finished frame at the
// replay's end counts as done even if cancel is pressed in the same frame. Otherwise cancel, or a
// pause before the end, stops it; an unfinished frame asks for more samples, and a finished one
// lets the replay advance.
VideoExport::Next VideoExport::next(const ExportFrame& frame) {
    if (failed_) {
        return Next::done;
    }
    if (frame_ready_ && frame.at_end) {
        return Next::done;
    }
    // The replay's end pauses it, which only leaves the last frame to be drawn.
    if (frame.cancel_pressed || (!frame.at_end && (frame.paused || !frame.playing))) {
        return Next::cancelled;
    }
    if (!frame_ready_) {
        return Next::sample;
    }
    // Opens the next frame: end_sample may push again, and the pose of the frame just written
    // becomes the start of the next camera blend.
    frame_ready_ = false;
    prev_camera_ = frame.camera;
    return Next::advance;
}

double VideoExport::tick_time() const {
    return tick_length_ * kTickStretch;
}

double VideoExport::frame_time() const {
    return tick_time() * ticks_per_frame_;
}

void VideoExport::tick_sound(const std::function<void(std::int16_t*, std::size_t, bool)>& capture) {
    const std::uint64_t c = audio_ticks_++;
    // Each block's length is the difference of two rounded positions, not a rounded length, so
    // errors don't add up. At 70 ticks a second the blocks are 686, 685 and 686 frames long, 2057
    // in all against an exact 2057.14.
    const auto at = [this](std::uint64_t tick) {
        return std::llround(kSoundRate * static_cast<double>(tick) * tick_length_);
    };
    const auto frames = static_cast<std::size_t>(std::max<long long>(at(c + 1) - at(c), 0));
    // Two channels make two values a frame, and the zeros leave silence where nothing is captured.
    audio_block_.assign(frames * 2, 0);
    // The capture comes before the test of sound_, so it is called on each tick even when the
    // sound isn't kept.
    if (capture) {
        capture(audio_block_.data(), frames, music_);
    }
    if (!sound_) {
        return;
    }
    // Sound goes only to the writer in use. A failed write is remembered here and makes finish
    // report the whole export as failed.
    if (mp4_) {
        mp4_writer_->push_audio(audio_block_);
    } else if (wav_open_ && !wav_.write(audio_block_.data(), audio_block_.size())) {
        wav_failed_ = true;
    }
}

// Adapts the samples drawn at a time to the time since the last call: under 40 ms doubles them, up
// to a whole frame's samples, and over 80 ms halves them, down to one. The first call has nothing
// to measure and keeps the starting size.
int VideoExport::batch(std::uint64_t now_ns) {
    if (last_batch_ns_ != 0) {
        const std::uint64_t took = now_ns - last_batch_ns_;
        if (took < kFastBatchNs) {
            batch_ = std::min(samples_, 2 * batch_);
        } else if (took > kSlowBatchNs) {
            batch_ = std::max(batch_ / 2, 1);
        }
    }
    last_batch_ns_ = now_ns;
    return batch_;
}

bool VideoExport::more(double sample_ms) {
    (void)sample_ms;
    return !frame_ready_ && !failed_;
}

SampleRequest VideoExport::request(const CaptureRace& race, int samples) {
    (void)race;
    SampleRequest next;
    // samples counts those already gathered, so reaching samples_ means that the frame is
    // complete.
    if (samples >= samples_) {
        next.kind = SampleRequest::Kind::done;
        return next;
    }
    next.kind = SampleRequest::Kind::draw_sample;
    // Times run from -exposure_ticks_ to 0, so the exposure ends at the latest tick. A shutter of
    // 0 degrees gives an interval of no length, without motion blur.
    next.sample = race::photo_sample(race::photo_sample_in_time(samples, samples_), samples_,
                                     {-exposure_ticks_, 0});
    return next;
}

void VideoExport::set_camera(const CaptureRace& race, const RigPose& pose) const {
    race.camera.eye = pose.eye;
    race.camera.view = pose.view;
    race.camera.fov = pose.fov;
}

// Moves the race to one instant of the exposure: the player's state, the camera and, with depth of
// field, a point on the lens. The drawn state and camera are saved first, so each call needs its
// end_sample before the next, or the saved copies would be overwritten by moved ones.
void VideoExport::begin_sample(const CaptureRace& race, const race::PhotoSample& sample) {
    const float t = sample.time;
    saved_player_state_ = race.drawn_state;
    frame_camera_ = {race.camera.eye, race.camera.view, race.camera.fov};
    sample_time_ = t;
    sampling_ = true;
    sample_alpha_ = tick_fraction(t);
    race.drawn_state = car_state_at(race, 0, t);
    // Across a cut the camera stays at the new view; blending would sweep it through the space
    // between the two shots.
    if (!race::photo_camera_cut(prev_camera_.eye, prev_camera_.view, frame_camera_.eye,
                                frame_camera_.view)) {
        // Spreads the camera's move over the whole frame, not one tick: with 2 ticks a frame, t =
        // -1 gives -1 / 2 + 1 = 0.5, halfway between the poses.
        const float f = std::clamp(t / static_cast<float>(ticks_per_frame_) + 1, 0.0f, 1.0f);
        const race::PhotoView between = race::photo_view_between(
            prev_camera_.eye, prev_camera_.view, frame_camera_.eye, frame_camera_.view, f);
        set_camera(race, {between.eye, between.view,
                          prev_camera_.fov + (frame_camera_.fov - prev_camera_.fov) * f});
    }
    // The replay's own lens blurs what lies off its focus.
    const SampleDof& dof = race.replay_dof;
    // A sample through the centre of the lens needs no shift, so the plain camera serves.
    if (!dof.on || (sample.lens_u == 0 && sample.lens_v == 0)) {
        return;
    }
    const UiRect& rect = race.view_rect;
    const float ratio = rect.w > 0 && rect.h > 0 ? rect.w / rect.h : 1.7777778f;
    // This diagonal element is the projection's vertical scale, which carries the zoom into the
    // aperture radius.
    const float scale = race.camera.projection(ratio).m[5];
    const float radius = race::replay_dof_aperture_radius(dof.focal_mm, dof.f_number, scale);
    const float focus = std::max(race.camera.focus, dof.min_focus);
    const race::PhotoLens lens = race::photo_lens(
        race.camera.eye, race.camera.view, radius * sample.lens_u, radius * sample.lens_v, focus);
    race.camera.eye = lens.eye;
    race.camera.view = lens.view;
    // Kept for drawing this sample only; end_sample sets it back to a default matrix.
    lens_matrix_ = lens.skew;
}

bool VideoExport::env_cube(const CaptureRace& race, const std::function<bool()>& draw_cube) {
    const int n = accumulated ? accumulated() : 0;
    // Samples that share one cube: 16 samples and 4 renders give 4, so the cube is drawn at
    // samples 0, 4, 8 and 12. Both limits of 1 keep the divisions from meeting zero.
    const int k = std::max(samples_ / std::max(env_renders_, 1), 1);
    const int group = n / k;
    // Inside a group the last cube is reused, but only if its drawing succeeded; otherwise the
    // next sample tries again.
    if (n % k != 0 && env_ready_) {
        return true;
    }
    // Once a group of samples, for the middle of its time.
    const int groups = (samples_ + k - 1) / k;
    // With an exposure of 1 tick and 4 groups, group 0 gets 0.5 / 4 - 1 = -0.875, the middle of
    // the first quarter.
    const float t =
        exposure_ticks_ * (static_cast<float>(group) + 0.5f) / static_cast<float>(groups) -
        exposure_ticks_;
    // The cube shows another instant than the sample being drawn, so the player's state and the
    // sample time are set aside and put back afterwards. Otherwise the sample itself would be
    // drawn at the cube's time.
    const sim::VehicleState drawn = race.drawn_state;
    const float time = sample_time_;
    const bool was_sampling = sampling_;
    race.drawn_state = car_state_at(race, 0, t);
    sample_time_ = t;
    sampling_ = true;
    env_ready_ = draw_cube();
    race.drawn_state = drawn;
    sample_time_ = time;
    sampling_ = was_sampling;
    return env_ready_;
}

// Undoes begin_sample before anything else reads the race, then writes the frame once enough
// samples are held. The test of frame_ready_ keeps one frame from being written twice before next
// moves on.
void VideoExport::end_sample(const CaptureRace& race) {
    set_camera(race, frame_camera_);
    race.drawn_state = saved_player_state_;
    sampling_ = false;
    sample_alpha_.reset();
    lens_matrix_ = render::Mat4{};
    const int held = accumulated ? accumulated() : 0;
    if (held >= samples_ && !frame_ready_) {
        push_frame();
    }
}

// Reads the averaged picture and hands it to the writer in use. A missing or empty picture, or a
// refused push, sets failed_, after which next ends the export; nothing is tried again.
void VideoExport::push_frame() {
    std::vector<std::uint32_t> pixels;
    int w = 0;
    int h = 0;
    if (!read_picture || !read_picture(pixels, w, h) || w <= 0 || h <= 0) {
        failed_ = true;
        return;
    }
    const auto width = static_cast<std::uint32_t>(w);
    const auto height = static_cast<std::uint32_t>(h);
    const bool pushed = mp4_ ? mp4_writer_->push(width, height, std::move(pixels))
                             : png_.push(width, height, std::move(pixels));
    if (!pushed) {
        failed_ = true;
        return;
    }
    ++frames_written_;
    // Set only after a successful push, this stops further samples until next has let the replay
    // advance.
    frame_ready_ = true;
}

std::optional<sim::VehicleState> VideoExport::opponent_state(const CaptureRace& race,
                                                             int opponent) const {
    if (sampling_) {
        // Car 0 is the player in car_state_at, so opponents are shifted by one. sample_time_ is
        // also the cube's time while env_cube draws, which keeps the opponents in step with the
        // player there.
        return car_state_at(race, opponent + 1, sample_time_);
    }
    if (sample_alpha_ && race.field) {
        return race::interpolate(race.field->opponents().prev_state(opponent),
                                 race.field->opponents().state(opponent), *sample_alpha_);
    }
    return std::nullopt;
}

std::string VideoExport::readme(std::uint32_t frames) const {
    char line[256];
    std::string text = "Trovale video export\n";
    std::snprintf(line, sizeof line,
                  "%u frames at %.3f fps (%d replay tick%s each), %d x %d, %d renders each, %d "
                  "degree shutter.\n",
                  frames, fps_, ticks_per_frame_, ticks_per_frame_ != 1 ? "s" : "", width(),
                  height(), samples_, shutter_);
    text += line;
    std::snprintf(line, sizeof line,
                  "frames-NNN.pngs: PNG pictures one after another, %u in each file.\n",
                  kFramesPerSegment);
    text += line;
    text += "\nA video with ffmpeg:\n";
    // The sound is named only if audio.wav was really opened, so the command doesn't ask for an
    // absent file.
    text += export_ffmpeg_line(fps_, segment_list(png_.files()), sound_ && wav_open_) + "\n";
    return text;
}

// Closes the writers, then moves the output to its final name unless something failed. A cancelled
// export goes the same way and keeps the frames written so far.
std::string VideoExport::finish(bool cancelled) {
    std::uint32_t frames = 0;
    bool broke = failed_;
    if (mp4_) {
        mp4_writer_->finish();
        // The count comes from the writer after it has finished, not from frames_written_, which
        // counts accepted pushes.
        frames = mp4_writer_->frames_written();
        if (mp4_writer_->error()) {
            log_message(LogLevel::warning, "Video export: %s", mp4_writer_->error_text().c_str());
            broke = true;
        }
    } else {
        png_.finish();
        // A sound file cut short is as lost as a frame.
        const bool wav_closed = wav_.close();
        frames = png_.frames_written();
        broke = broke || png_.error() || wav_failed_ || (wav_open_ && !wav_closed);
        // The call stands left of the ||, so the readme is written even when something already
        // failed.
        broke = !write_host_text(output_->path() + "/README.txt", readme(frames)) || broke;
    }
    // A broken export skips the move, so nothing appears under the final name.
    broke = broke || !put_output_in_place();
    // A failure outranks a cancel, since nothing was kept in that case.
    const char* outcome = broke ? "failed" : cancelled ? "cancelled" : "done";
    log_message(LogLevel::info, "Video export: %s, %u frames in %s%s%s", outcome, frames,
                base_path_.c_str(), mp4_ ? ".mp4" : "/", broke ? ", none of them kept" : "");
    if (broke) {
        return "Video export failed: nothing saved";
    }
    char toast[128];
    std::snprintf(toast, sizeof toast, "%s: %u frames saved%s",
                  cancelled ? "Video export cancelled" : "Video exported", frames,
                  mp4_ ? " (MP4)" : "");
    return toast;
}

bool VideoExport::put_output_in_place() {
    const WriteResult placed = output_->put_in_place();
    if (!placed) {
        log_message(LogLevel::warning, "Video export: %s", placed.reason.c_str());
    }
    // The place is released whether or not the move worked, so output_ must not be used after this
    // call.
    output_.reset();
    return static_cast<bool>(placed);
}

}  // namespace trov::race_screen
