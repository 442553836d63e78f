#pragma once

#include <string>
#include <vector>

#include "core/maths/random.h"
#include "data/database/car_database.h"
#include "sim/car/car.h"
#include "sim/car/tick_records.h"
#include "sim/collide/body.h"
#include "sim/program/program_data.h"

namespace trov::sim::exact {

const data::CarDatabase& sample_car_database();

/// One sample car, as the car build makes it, alone on endless flat tarmac and driven by a pad.
class SkidPad {
public:
    /// What the driver does, each 0 to 1; steering is a share of the car's full lock, to the left.
    struct Controls {
        double throttle = 0, brake = 0, steer = 0, reverse = 0;
    };

    explicit SkidPad(const std::string& label, const Behaviour& behaviour = {});

    void start_at(double speed);
    void step(const Controls& controls);
    void step_pad(const PadFrame& pad);
    void run(double seconds, const Controls& controls);

    /// Steps until `done`, for at most two minutes, and returns the time taken.
    template <typename Done>
    double run_until(const Controls& controls, Done done) {
        int steps = 0;
        for (; !done() && steps < 120 * rate(); ++steps) {
            step(controls);
        }
        return static_cast<double>(steps) / rate();
    }

    /// Throttle and brake that hold a speed.
    Controls cruise(double speed, double steer) const;

    double speed() const { return ee::to_double(car.speed); }
    int rate() const { return static_cast<int>(car.behaviour.steps); }

    ProgramData program;
    RaceInputs race;
    Car car;

private:
    void set_down();
    void move_body();

    std::vector<collide::exact::Body> bodies_{1};
    Vu0Random random_;
};

}  // namespace trov::sim::exact
