// The sample cars must be kind to a player who has only keys: every input is all or nothing.

#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/numeric.h"
#include "sample/cars/catalogue.h"
#include "tests/sim/car/physics/skid_pad.h"

namespace trov::sim::exact {
namespace {

// The key value goes into the frame as it is. Negating it steers right, which is how the slalom
// changes sides.
constexpr std::int16_t kLeftKey = 2;

struct Manoeuvre {
    const char* name;
    PadFrame keys;
    bool slalom = false;
};

const Manoeuvre kManoeuvres[] = {
    {"on the throttle", {.steer = kLeftKey, .throttle = 1}},
    {"coasting", {.steer = kLeftKey}},
    {"on the brakes", {.steer = kLeftKey, .brake = 1}},
    {"in a slalom", {.steer = kLeftKey, .throttle = 1}, true},
};

// Both are peak magnitudes over the run, so a slide or a turn to either side counts alike.
struct Extremes {
    float slide_degrees = 0;
    float side_g = 0;
};

/// Three seconds of the keys, and one with them let go.
Extremes drive(const std::string& car, double kmh, const Manoeuvre& manoeuvre) {
    SkidPad pad(car);
    pad.start_at(kmh / 3.6);
    PadFrame keys = manoeuvre.keys;
    Extremes seen;
    // Stopping at 8 m/s matters under braking: near a standstill a tiny sideways speed would read
    // as a huge slide angle.
    for (int tick = 1; tick <= 240 && pad.speed() > 8; ++tick) {
        pad.step_pad(tick <= 180 ? keys : PadFrame{});
        // The swap follows the step, so ticks 1 to 45 steer left, 46 to 90 right, 91 to 135 left
        // and 136 to 180 right.
        keys.steer = manoeuvre.slalom && tick % 45 == 0 ? -keys.steer : keys.steer;
        const float slide = std::atan2(ee::to_host(pad.car.lat_speed), pad.speed());
        seen.slide_degrees = std::max(seen.slide_degrees, std::abs(degrees(slide)));
        seen.side_g = std::max(seen.side_g, std::abs(ee::to_host(pad.car.a_y)) / 9.8f);
    }
    return seen;
}

TEST(SampleHandling, FullLockTurnsHardAndNeverSpins) {
    for (const sample::CarDescription& car : sample::sample_cars()) {
        for (const Manoeuvre& manoeuvre : kManoeuvres) {
            for (const double kmh : {50, 80, 120, 180}) {
                const Extremes seen = drive(car.label, kmh, manoeuvre);
                SCOPED_TRACE(testing::Message()
                             << car.label << " " << manoeuvre.name << " " << kmh);
                EXPECT_LT(seen.slide_degrees, 30);
                // Tyres that are braking have less grip left for turning, so the braked run has to
                // reach only 0.2 g.
                EXPECT_GT(seen.side_g, manoeuvre.keys.brake ? 0.2 : 0.7);
            }
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
