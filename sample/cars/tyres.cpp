/*
 * Adds the tyres of the sample cars to the database: the compounds and friction tables once, then
 * for a car a set of front and rear parts, one per class. A part points at its size, compounds and
 * friction by the hash of a label, so a label must be spelt the same where its record is added and
 * where it is referred to. Cars and axles with equal sizes share one size record.
 */
#include "sample/cars/tyres.h"

#include <span>

#include "core/text/strings.h"

namespace trov::sample {
namespace {

using data::TableId;

// A compound's curves are their x values followed by their y values. An x is in 255ths of the
// curve's range, and a y in 200ths.
constexpr std::size_t kGripAt = 8;  // percent
constexpr std::size_t kAngleRangeAt = 9;
constexpr std::size_t kLoadCurveAt = 10;
constexpr std::size_t kSideForceCurveAt = 18;
// Each of the two blocks holds six x values and two rows of six y values: 34 + 18 is 52, and 52 +
// 18 is where the next curve begins.
constexpr std::size_t kSlipCurvesAt[] = {34, 52};
constexpr std::size_t kSlipDragCurveAt = 70;
constexpr std::size_t kWearRateAt = 82;
/// Percentages by road material.
constexpr std::size_t kFrictionAt = 8;
/// The engine picks one of these by the surface; the samples use the same for all.
constexpr std::size_t kCompoundsPerTyre = 3;

// The class also serves as the part's level and as the letter in its label; the label names the
// compound record.
struct Compound {
    TyreClass tyre_class;
    const char* label;
    int grip_percent;
    int wear_percent;
    int price;
};

constexpr Compound kTyreKinds[] = {
    {TyreClass::stock, "road", 100, 160, 0},
    {TyreClass::sports, "sports", 108, 200, 4500},
    {TyreClass::arcade_racing, "racing", 115, 240, 0},
    {TyreClass::arcade_drift, "drift", 95, 200, 0},
    {TyreClass::dirt, "dirt", 100, 100, 9000},
};

const char* friction_label(TyreClass tyre_class) {
    return tyre_class == TyreClass::dirt ? "friction_dirt" : "friction_road";
}

void add_compound(DatabaseWriter& db, const Compound& compound) {
    RecordDraft& record = db.add(TableId::tire_compound, compound.label);
    record.u8(kGripAt, compound.grip_percent).u8(kWearRateAt, compound.wear_percent);
    record.u8(kAngleRangeAt, 90);
    // In 200ths, the y values fall from 1.05 at no load to 0.8 at the end of the range.
    record.row(kLoadCurveAt, {0, 60, 130, 255}).row(kLoadCurveAt + 4, {210, 200, 184, 160});
    record.row(kSideForceCurveAt, {0, 5, 11, 18, 40, 80, 160, 255});
    record.row(kSideForceCurveAt + 8, {0, 120, 185, 200, 200, 190, 120, 0});
    for (const std::size_t at : kSlipCurvesAt) {
        record.row(at, {0, 13, 26, 51, 128, 255});
        record.row(at + 6, {0, 140, 200, 195, 175, 160});
        // What is left of the side force at that slip.
        record.row(at + 12, {200, 190, 160, 120, 70, 40});
    }
    record.row(kSlipDragCurveAt, {0, 17, 40, 80, 160, 255});
    record.row(kSlipDragCurveAt + 6, {0, 6, 25, 70, 140, 170});
}

std::uint64_t add_size(DatabaseWriter& db, const TyreSize& size) {
    using namespace data::tire_size_field;
    const std::string label =
        strprintf("%d/%dR%d", size.width_mm, size.aspect_percent, size.rim_inches);
    // The label is the key, so a second axle of the same size must not add the record again.
    if (!db.has(TableId::tire_size, label)) {
        RecordDraft& record = db.add(TableId::tire_size, label);
        // Aspect and width are stored in steps of five: 225/45R17 becomes 17, 9 and 45, and a
        // width of 285 mm, too large for a byte, becomes 57.
        record.u8(kRim, size.rim_inches)
            .u8(kAspect, size.aspect_percent / 5.0)
            .u8(kWidth, size.width_mm / 5.0);
    }
    return db::id_hash(label);
}

/// The shop's racing tyres, levels 2 (super hard) to 8 (super soft), on the road compounds.
constexpr Compound kRacingTyres[] = {
    {static_cast<TyreClass>(2), "sports", 104, 150, 6000},
    {static_cast<TyreClass>(3), "sports", 106, 170, 6500},
    {static_cast<TyreClass>(4), "sports", 108, 190, 7000},
    {static_cast<TyreClass>(5), "racing", 110, 210, 7500},
    {static_cast<TyreClass>(6), "racing", 112, 230, 8000},
    {static_cast<TyreClass>(7), "racing", 114, 250, 8500},
    {static_cast<TyreClass>(8), "racing", 116, 270, 9000},
};

void add_axle(DatabaseWriter& db, TableId table, const std::string& car, const TyreSize& size,
              std::span<const Compound> compounds) {
    using namespace data::tire_field;
    const std::uint64_t size_id = add_size(db, size);
    for (const Compound& compound : compounds) {
        RecordDraft& record = db.add_part(table, tyre_label(table, car, compound.tyre_class), car,
                                          static_cast<int>(compound.tyre_class), compound.price);
        record.u64(kTireSize, size_id);
        for (std::size_t i = 0; i < kCompoundsPerTyre; ++i) {
            record.u64(kCompounds + 8 * i, db::id_hash(compound.label));
            record.u64(kForces + 8 * i, db::id_hash(friction_label(compound.tyre_class)));
        }
    }
}

}  // namespace

std::string tyre_label(TableId table, const std::string& car, TyreClass tyre_class) {
    // Class 0 gives a, the racing levels 2 to 8 give c to i, and the dirt class 12 gives m.
    // Classes must stay distinct across both tables, or two parts of a car would share a label.
    const char letter = static_cast<char>('a' + static_cast<int>(tyre_class));
    return (table == TableId::front_tire ? "ft_" : "rt_") + car + '_' + letter;
}

void add_tyre_compounds(DatabaseWriter& db) {
    // The racing levels add no compounds of their own, since their labels are already among these.
    for (const Compound& compound : kTyreKinds) {
        add_compound(db, compound);
    }
    // Tarmac, kerb, grass, gravel, sand, dirt, then four kinds of hard ground.
    db.add(TableId::tire_force_vol, friction_label(TyreClass::stock))
        .row(kFrictionAt, {100, 98, 62, 58, 55, 66, 100, 96, 100, 100});
    // Against the road table this gives up grip on tarmac, 92 for 100, and gains it on gravel, 76
    // for 58.
    db.add(TableId::tire_force_vol, friction_label(TyreClass::dirt))
        .row(kFrictionAt, {92, 90, 74, 76, 70, 82, 92, 90, 92, 92});
}

void add_tyres(DatabaseWriter& db, const CarDescription& car) {
    add_axle(db, TableId::front_tire, car.label, car.front_tyres, kTyreKinds);
    add_axle(db, TableId::rear_tire, car.label, car.rear_tyres, kTyreKinds);
    // Such a car ends up with twelve tyres for each axle, five kinds and seven levels.
    if (car.racing_tyres) {
        add_axle(db, TableId::front_tire, car.label, car.front_tyres, kRacingTyres);
        add_axle(db, TableId::rear_tire, car.label, car.rear_tyres, kRacingTyres);
    }
}

}  // namespace trov::sample
