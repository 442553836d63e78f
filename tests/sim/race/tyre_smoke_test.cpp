#include "sim/race/tyre_smoke.h"

#include <gtest/gtest.h>

#include "sim/car/arithmetic.h"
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

/// Folds `bits` into an FNV-1a digest, a word at a time.
std::uint64_t folded(std::uint64_t digest, std::uint32_t bits) {
    return (digest ^ bits) * 0x100'0000'01B3;
}

std::uint64_t folded(std::uint64_t digest, const SmokePuff& puff) {
    for (const std::uint32_t bits :
         {std::uint32_t{puff.variant}, std::uint32_t{puff.kind},
          std::bit_cast<std::uint32_t>(puff.colour), puff.size.bits, puff.strength.bits,
          puff.mix.bits, puff.angle.bits, puff.duration.bits, std::uint32_t{puff.growth},
          std::uint32_t{puff.shade}, std::uint32_t{puff.phase}, puff.plane_height.bits}) {
        digest = folded(digest, bits);
    }
    return digest;
}

// Every surface's puffs at emissions from the faintest to past one, under dark, plain and
// over-bright road light and from several states of the generator, to the bit. The digest is of
// the puffs this code makes today (a failure prints the new one).
TEST(TyreSmoke, PuffsAreMadeAsTheyWereToTheBit) {
    const RaceSetup setup = crestpark("ANST0001", 1);
    const TyreSmoke smoke(*setup.program, setup.course->env0);
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    int puffs = 0;
    for (std::uint32_t surface = 0; surface < kSurfaces; ++surface) {
        for (const float emission : {0.0011f, 0.37f, 1.0f, 2.9f}) {
            for (const float light : {0.0f, 0.6f, 1.0f, 9.0f}) {
                for (const float seed : {0.1f, 0.55f, 0.93f}) {
                    TyreEffect tyre{.wheel = surface % 4,
                                    .surface = surface,
                                    .x = ee::from_host(12.5f),
                                    .z = ee::from_host(-3.25f),
                                    .attr_a = ee::from_host(light),
                                    .plane_d = ee::from_host(0.75f),
                                    .smoke_emit = ee::from_host(emission)};
                    tyre.normal = {ee::from_host(0.1f), ee::from_host(0.98f),
                                   ee::from_host(-0.05f)};
                    Vu0Random random;
                    random.init(seed);
                    if (const std::optional<SmokePuff> puff = smoke.smoke(1, tyre, random)) {
                        digest = folded(digest, *puff);
                        ++puffs;
                    }
                }
            }
        }
    }
    EXPECT_EQ(puffs, 16 * 4 * 4 * 3);
    EXPECT_EQ(digest, 0x5a18'9837'133b'747du) << std::hex << digest;
}

constexpr std::size_t kRecordsAt = 1232, kRecordSize = 68;
constexpr std::size_t kThresholdAt = 12, kDurationAt = 24, kGrowthAt = 64;

/// A course whose effect records all smoke from a hundredth on and have a duration, colours
/// brighter than white and the largest growth.
Bytes vivid_records(Bytes env0) {
    for (std::size_t at = kRecordsAt; at + kRecordSize <= 2320; at += kRecordSize) {
        store_le<std::uint32_t>(env0, at, ee::from_host(1.7f).bits);
        store_le<std::uint32_t>(env0, at + 4, ee::from_host(0.9f).bits);
        store_le<std::uint32_t>(env0, at + 8, ee::from_host(3.1f).bits);
        store_le<std::uint32_t>(env0, at + kThresholdAt, kHundredth.bits);
        store_le<std::uint32_t>(env0, at + kDurationAt, ee::from_host(2.5f).bits);
        env0[at + kGrowthAt] = 254;
    }
    return env0;
}

TEST(TyreSmoke, VividRecordsMakePuffsAsTheyDidToTheBit) {
    const RaceSetup setup = crestpark("ANST0001", 1);
    // The smoke reads its records where they lie, so they must outlive it.
    const Bytes env0 = vivid_records(setup.course->env0);
    const TyreSmoke smoke(*setup.program, env0);
    std::uint64_t digest = 0xCBF2'9CE4'8422'2325;
    int puffs = 0;
    for (std::uint32_t surface = 0; surface < kSurfaces; ++surface) {
        for (const float light : {0.0f, 0.6f, 2.0f}) {
            for (const float seed : {0.1f, 0.55f, 0.93f, 0.999f}) {
                TyreEffect tyre{.wheel = 1,
                                .surface = surface,
                                .attr_a = ee::from_host(light),
                                .smoke_emit = ee::from_host(0.8f)};
                tyre.normal.y = ee::kOne;
                Vu0Random random;
                random.init(seed);
                if (const std::optional<SmokePuff> puff = smoke.smoke(1, tyre, random)) {
                    digest = folded(digest, *puff);
                    ++puffs;
                }
            }
        }
    }
    EXPECT_EQ(puffs, 16 * 3 * 4);
    EXPECT_EQ(digest, 0xe1c9'5172'cb96'9fa9u) << std::hex << digest;
}

TEST(TyreSmoke, TheEffectsAreWrittenIntoABlockOfTheirLengthAndKeepAThresholdOfAHundredth) {
    const RaceSetup setup = crestpark("ANST0001", 1);
    constexpr std::size_t kShortest = 1992;
    Bytes short_block(kShortest - 1);
    EXPECT_THROW(write_tyre_effects(short_block, *setup.program), std::runtime_error);
    for (const std::uint32_t threshold : {kHundredth.bits, kHundredth.bits - 1}) {
        Bytes block(kShortest);
        store_le<std::uint32_t>(block, kRecordsAt + kThresholdAt, threshold);
        write_tyre_effects(block, *setup.program);
        EXPECT_EQ(read_u32(block, kRecordsAt + kThresholdAt),
                  threshold == kHundredth.bits ? threshold : ee::kOne.bits)
            << std::hex << threshold;
    }
}

}  // namespace
}  // namespace trov::sim::exact
