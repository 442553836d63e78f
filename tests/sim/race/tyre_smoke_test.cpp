#include "sim/race/tyre_smoke.h"

#include <gtest/gtest.h>

#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint32_t kSurfaces = 16;

// Emissions around the faintest that smokes, and one of each sign.
constexpr std::uint32_t kEmissions[] = {0x00000000, 0x3A83126F, 0x3A831270,
                                        0x3F000000, 0x3F800000, 0xBF000000};

/// Asks every surface class for a puff at each emission: `smokes` must say what `smoke` does, and
/// a tyre that makes no puff must leave the race's generator as it was. Returns the puffs made.
int puffs_agreeing(const TyreSmoke& smoke) {
    int puffs = 0;
    for (std::uint32_t surface = 0; surface < kSurfaces; ++surface) {
        for (const std::uint32_t emission : kEmissions) {
            TyreEffect tyre{.wheel = 1, .surface = surface, .smoke_emit = ee::bits(emission)};
            tyre.normal.y = ee::kOne;
            Vu0Random random;
            random.init(0.25f);
            const std::uint32_t before = random.state;
            const bool smokes = smoke.smokes(surface, tyre.smoke_emit);
            const std::optional<SmokePuff> puff = smoke.smoke(0, tyre, random);
            EXPECT_EQ(smokes, puff.has_value()) << surface << " " << emission;
            if (!puff) {
                EXPECT_EQ(random.state, before) << surface << " " << emission;
            }
            puffs += puff ? 1 : 0;
        }
    }
    return puffs;
}

TEST(TyreSmoke, TellsWhetherATyreSmokesWithoutDrawing) {
    const RaceSetup setup = crestpark("ANST0001", 1);
    const TyreSmoke smoke(*setup.program, setup.course->env0);
    // Three emissions of each class smoke; none at or below a thousandth, nor below zero.
    EXPECT_EQ(puffs_agreeing(smoke), 3 * static_cast<int>(kSurfaces));
    EXPECT_FALSE(smoke.smokes(0, ee::bits(0x3A83126F)));
    EXPECT_TRUE(smoke.smokes(0, ee::bits(0x3A831270)));
}

TEST(TyreSmoke, ARecordBelowAHundredthNeverSmokes) {
    const RaceSetup setup = crestpark("ANST0001", 1);
    Bytes env0 = setup.course->env0;
    constexpr std::size_t kRecordsAt = 1232, kRecordSize = 68, kThresholdAt = 12;
    for (std::size_t at = kRecordsAt; at + kRecordSize <= 2320; at += kRecordSize) {
        store_le<std::uint32_t>(env0, at + kThresholdAt, 0x3BA3D70A);  // 0.005
    }
    const TyreSmoke smoke(*setup.program, env0);
    EXPECT_EQ(puffs_agreeing(smoke), 0);
}

}  // namespace
}  // namespace trov::sim::exact
