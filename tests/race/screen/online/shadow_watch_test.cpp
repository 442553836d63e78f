#include "race/screen/online/shadow_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/fake_vehicle.h"

namespace trov::race_screen {
namespace {

/// The player's car, and the remote cars beside it.
class WatchedField : public test::FakeField {
public:
    race::RaceVehicle& player() override { return car_; }
    const race::RaceVehicle& player() const override { return car_; }

    test::FakeVehicle car_;
};

/// Two remote cars ride half a metre from the player's car at its speed for two seconds: the
/// solid one is caught after a second, as no solid car can stay there; the ghost, which drives
/// through others as the lobby's round trip limit or a lap between them makes it, never is.
TEST(ShadowWatch, CatchesASolidCarInsideOursAndNoGhost) {
    constexpr int kGhost = 0;
    constexpr int kSolid = 1;
    constexpr double kStep = 1.0 / 60;
    WatchedField field;
    field.car_.state_.position = {100, 0, 20};
    field.car_.state_.velocity = {30, 0, 0};
    sim::VehicleState beside = field.car_.state_;
    beside.position.z += 0.5f;
    field.cars.labels_ = {"ghost", "solid"};
    field.cars.states_ = {beside, beside};
    const std::vector<bool> local_cpu = {false, false};

    ShadowWatch watch;
    watch.begin(2);
    int caught_at = -1;
    for (int tick = 0; tick < 120; ++tick) {
        EXPECT_FALSE(watch.watch(field, kGhost, kStep, local_cpu, true)) << "tick " << tick;
        if (watch.watch(field, kSolid, kStep, local_cpu, false)) {
            caught_at = tick;
        }
    }
    EXPECT_FALSE(watch.caught(kGhost));
    EXPECT_TRUE(watch.caught(kSolid));
    EXPECT_NEAR(caught_at, 60, 1);
}

}  // namespace
}  // namespace trov::race_screen
