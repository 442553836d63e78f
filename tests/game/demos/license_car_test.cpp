/*
 * Writes small car databases record by record and checks which car and paint `license_car` picks
 * from an event in them. The fixture gathers drafts in its writer: `cars` adds a base car and two
 * variants, `test` adds the event, and `load` then turns the drafts into the database, so each
 * draft must be complete before it. The language decides the outcome: with US the first entry
 * stands, with BR the second may replace it or lend its paint.
 */
#include "game/demos/license_car.h"

#include <gtest/gtest.h>

#include <string>

#include "data/database/records.h"
#include "sample/cars/database_writer.h"

namespace trov::game {
namespace {

using data::TableId;
using text::Language;

// Region codes: 2 is "everywhere but Britain", 0 everywhere.
constexpr std::uint8_t kNotSoldInBritain = 2;
constexpr std::uint8_t kSoldEverywhere = 0;

/// A test naming "coupe" (a variant of "base", paint 4) with "coupe_uk" (paint 7) as its second
/// entry; `base` is sold in Britain unless told otherwise.
struct LicenceFixture {
    sample::DatabaseWriter writer;

    // Returns the draft so that a test can chain the two paints onto it. The arguments are label
    // ids from the same writer.
    sample::RecordDraft& test(std::uint64_t first, std::uint64_t second) {
        sample::RecordDraft& event = writer.add(TableId::event, "L0A0001");
        // The 32 entries are 8 bytes each from offset 16: the first at 16, the second at 24, the
        // last at 264. They end at 272, where the paints begin, 4 bytes each, so 272 and 276
        // belong to the first two entries. Each slot is first set to "none", and the two named
        // cars are written over that.
        for (std::size_t slot = 0; slot < 32; ++slot) {
            event.u64(16 + 8 * slot, data::kNoneId);
        }
        event.u64(16, first).u64(24, second);
        return event;
    }

    void cars(bool base_in_britain) {
        // Both variants store this id at offset 8, which is what makes them variants of one car.
        const std::uint64_t base = writer.label("base");
        writer.add(TableId::car, "base")
            .u8(data::car_field::kRegion, base_in_britain ? kSoldEverywhere : kNotSoldInBritain);
        writer.add(TableId::car_variant, "coupe").u64(8, base);
        writer.add(TableId::car_variant, "coupe_uk").u64(8, base);
    }
};

TEST(LicenseCar, TheRecordsCarAndPaintOutsideBritain) {
    LicenceFixture fixture;
    fixture.cars(false);
    fixture.test(fixture.writer.label("coupe"), fixture.writer.label("coupe_uk"))
        .u32(272, 4)
        .u32(276, 7);
    const data::CarDatabase database = fixture.writer.load();
    const data::Event& event = *database.event("L0A0001");

    const LicenseCar us = license_car(database, event, Language::US);
    EXPECT_EQ(us.label, "coupe");
    EXPECT_EQ(us.paint, 4);
    EXPECT_FALSE(us.substituted);
}

/// The British release: a car not sold there gives way to the second entry when that is a variant
/// of it, which otherwise only lends its paint.
TEST(LicenseCar, BritainTakesTheSecondEntryOnlyForACarNotSoldThere) {
    struct Case {
        bool sold_in_britain;
        const char* second;
        const char* label;
        int paint;
        bool substituted;
    };
    // In turn: not sold, and the second entry is a variant of the same car, so it replaces the
    // first and brings paint 7. Sold, so the first entry and its paint 4 stand. Not sold, but
    // "base" is no variant of it, so "coupe" stays and takes only paint 7, which does not count as
    // a substitution.
    for (const Case& c :
         {Case{false, "coupe_uk", "coupe_uk", 7, true}, Case{true, "coupe_uk", "coupe", 4, false},
          Case{false, "base", "coupe", 7, false}}) {
        LicenceFixture fixture;
        fixture.cars(c.sold_in_britain);
        fixture.test(fixture.writer.label("coupe"), fixture.writer.label(c.second))
            .u32(272, 4)
            .u32(276, 7);
        const data::CarDatabase database = fixture.writer.load();
        const LicenseCar uk = license_car(database, *database.event("L0A0001"), Language::BR);
        const std::string what = std::string(c.second) + (c.sold_in_britain ? ", sold" : "");
        EXPECT_EQ(uk.label, c.label) << what;
        EXPECT_EQ(uk.paint, c.paint) << what;
        EXPECT_EQ(uk.substituted, c.substituted) << what;
    }
}

TEST(LicenseCar, ATestThatNamesNoCarTakesItsFirstEntry) {
    sample::DatabaseWriter writer;
    sample::RecordDraft& event = writer.add(TableId::event, "L0A0002");
    for (std::size_t slot = 0; slot < 32; ++slot) {
        event.u64(16 + 8 * slot, data::kNoneId);
    }
    // Offset 24 is the second slot. The first stays "none", so the event names no car of its own
    // there.
    event.u64(24, writer.label("second"));
    const data::CarDatabase database = writer.load();
    const data::Event& found = *database.event("L0A0002");
    ASSERT_FALSE(found.entries.empty());
    const LicenseCar car = license_car(database, found, Language::US);
    EXPECT_EQ(car.label, found.entries.front());
    EXPECT_EQ(car.paint, 0) << "a full record always holds a paint";
}

}  // namespace
}  // namespace trov::game
