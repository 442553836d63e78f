#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "race/camera/photo_camera.h"
#include "render/math/matrix.h"
#include "sim/view/vehicle_state.h"

namespace trov::render {
enum class Accumulate : std::uint8_t;
}

namespace trov::race_screen {

struct CaptureRace;

/// What a picture source asks of the race view's next pass.
struct SampleRequest {
    enum class Kind : std::uint8_t {
        draw_normally = 0,  ///< No sample: the live picture.
        draw_sample = 1,    ///< Draw `sample` into the view's accumulation.
        done = 2,           ///< Every sample is in: show the accumulated picture.
    };
    Kind kind = Kind::draw_normally;
    race::PhotoSample sample;
    bool restart = false;  ///< The view's accumulation starts over.
};

/// What the view's accumulation does with the pass that a request of `kind` asks for.
render::Accumulate accumulate_of(SampleRequest::Kind kind);

/// A still, a video or a film picture made of many passes of the race view, each drawn at a moment
/// of a shutter, through a point of a lens and shifted by a fraction of a pixel, and averaged. The
/// race view's sample loop asks for a sample, has the source put the race into that sample's state,
/// refreshes the environment cube when the source wants it, draws, and has the source put the race
/// back: the camera and the drawn state it was handed are as before. Main thread only.
class SampleSource {
public:
    virtual ~SampleSource() = default;

    /// The next pass, given the samples the view has accumulated.
    virtual SampleRequest request(const CaptureRace& race, int samples) = 0;
    virtual void begin_sample(const CaptureRace& race, const race::PhotoSample& sample) = 0;
    /// Refreshes the environment cube for this sample through `draw_cube`, or keeps the one there
    /// is; whether there is one.
    virtual bool env_cube(const CaptureRace& race, const std::function<bool()>& draw_cube) {
        (void)race;
        return draw_cube();
    }
    virtual void end_sample(const CaptureRace& race) = 0;
    /// Where opponent `opponent` is drawn in this pass; none for between its last two ticks.
    virtual std::optional<sim::VehicleState> opponent_state(const CaptureRace& race,
                                                            int opponent) const = 0;
    /// The lens's shift of the projection for this pass; identity without one.
    virtual const render::Mat4& lens_matrix() const = 0;
    /// After a pass that took `sample_ms`: whether another fits in this frame.
    virtual bool more(double sample_ms) {
        (void)sample_ms;
        return false;
    }
};

}  // namespace trov::race_screen
