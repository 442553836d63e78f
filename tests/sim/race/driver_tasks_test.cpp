// The end of a car's run: a car that finishes in the pits ends its run only when it leaves them,
// and a car that cools down eases off, the later releases to half throttle at the least.

#include <gtest/gtest.h>

#include "sim/car/units.h"
#include "sim/race/flow/driver_tasks.h"

namespace trov::sim::exact {
namespace {

TEST(EndOfRun, ACarFinishingInThePitsEndsItsRunOnlyOnLeavingThem) {
    for (std::uint8_t task = kDriverOwn; task <= kDriverParked; ++task) {
        Car car;
        car.driver_kind = task;
        RunEnd how = RunEnd::drive_on;
        const bool in_pits =
            task == kDriverPitEntry || task == kDriverPitStop || task == kDriverPitExit;
        EXPECT_EQ(end_of_run_head(car, how), !in_pits) << "task " << int{task};
        EXPECT_TRUE(car.finished);
        EXPECT_TRUE(end_of_run_head(car, how)) << "finished already, task " << int{task};
    }
}

TEST(EndOfRun, ARunEndingByPlaceStopsInThePitLaneAndDrivesOnElsewhere) {
    Car car;
    RunEnd how = RunEnd::by_place;
    end_of_run_head(car, how);
    EXPECT_EQ(how, RunEnd::drive_on);
    car.x535 |= kCarInPitLane;
    how = RunEnd::by_place;
    end_of_run_head(car, how);
    EXPECT_EQ(how, RunEnd::stop_straight);
}

TEST(EndOfRun, CoolingDownEasesOffAndTheLaterReleasesKeepHalfThrottle) {
    struct Case {
        Program program;
        float throttle, eased;
    };
    for (const Case& c : {Case{Program::ntsc_u, 0.9f, 0.5f}, Case{Program::vexlin1, 0.7f, 0.56f},
                          Case{Program::vexlin1, 0.6f, 0.5f}, Case{Program::vexlin5, 0.6f, 0.5f},
                          Case{Program::vexlin5, 0.625f, 0.5f}, Case{Program::vexlin5, 1, 0.8f}}) {
        Driver driver;
        driver.speed_scale = ee::kOne;
        driver.throttle_scale = ee::from_host(c.throttle);
        slow_down(driver, c.program);
        const ee::F factor = kFourFifths(is_late(c.program));
        EXPECT_EQ(driver.speed_scale.bits, (ee::kOne * factor).bits);
        EXPECT_NEAR(ee::to_host(driver.throttle_scale), c.eased, 1e-6)
            << "from " << c.throttle << " under program " << static_cast<int>(c.program);
        if (c.eased == 0.5f) {
            EXPECT_EQ(driver.throttle_scale.bits, ee::kHalf.bits);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
