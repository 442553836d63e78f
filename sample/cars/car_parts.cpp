/*
 * Turns one car's description into database records: the parts it comes with, the parts sold for
 * it, and the car record that ties them together. The helper for stock parts notes each id in a
 * shared table of slots, while the helper for upgrades notes none. The car record copies those
 * slots, so it must be written after everything else. Values are scaled to small integer units on
 * the way in, and springs, brakes and inertia follow from the car's mass and weight distribution
 * rather than being listed per car.
 */
#include "sample/cars/car_parts.h"

#include <algorithm>

#include "sample/cars/tyres.h"

namespace trov::sample {
namespace {

using namespace data;

// Converts N m to kgf m, the unit of the torque fields: 98 N m becomes 10.
constexpr double kGravity = 9.8;
// Must stay a multiple of 100, as the curve stores its speeds in hundreds of rpm.
constexpr int kCurveStepRpm = 500;
/// Springs, dampers and brakes are given for a car of this mass, driver included.
constexpr double kReferenceMassKg = 1200;
constexpr double kDriverKg = 120;
// The middle of an unsigned byte, so that toe can go either way from it: the adjustable range of 8
// each way is stored as 120 to 136.
constexpr double kNoToe = 128;
constexpr char kOpenDifferential = 'o';
constexpr char kLimitedSlipDifferential = 't';

// Fields that only the car build reads.
constexpr std::size_t kRotatingFactorsAt = 17;  // percentages of engine friction and of inertias
// Comes right after a clutch's four factors at 17 to 20. The propeller shaft's fifth factor takes
// the same place in its own record.
constexpr std::size_t kShiftClutchAt = 21;
constexpr std::size_t kTcsGainAt = 19;
constexpr std::size_t kTcsSideSlopeAt = 20;
constexpr std::size_t kTcsSideThresholdAt = 23;
// Offsets count within one table's record, so this 19 does not clash with kTcsGainAt: one is
// written to the stability part, the other to the traction part.
constexpr std::size_t kOversteerThresholdAt = 19;
constexpr std::size_t kUndersteerThresholdAt = 34;
constexpr std::size_t kOversteerWheelsAt = 22;   // while braking, then otherwise
constexpr std::size_t kUndersteerWheelsAt = 28;  // the same
// The wheel constants are bits and may be combined: 1 | 2 means front and rear together.
constexpr int kFrontWheel = 1;
constexpr int kRearWheel = 2;

/// Writes the parts of one car, and remembers which of them it comes with.
class CarWriter {
public:
    // Keeps references to both arguments, so they must outlive the writer. The heft is the car's
    // mass with driver over the reference mass: 1080 kg gives 1200 / 1200 = 1, and 1680 kg gives
    // 1.5.
    CarWriter(DatabaseWriter& db, const CarDescription& car)
        : db_(db), car_(car), heft_((car.weight_kg + kDriverKg) / kReferenceMassKg) {}

    void write() {
        chassis();
        body();
        steering();
        brakes();
        aids();
        suspension();
        engine();
        engine_tuning();
        turbo();
        drivetrain();
        gearboxes();
        differentials();
        tyres();
        car_record();
    }

private:
    // Adds the part as stage 0, whose label ends in "_a", and enters its id in the car's slot for
    // that table. A second call for the same table would replace the first id in the slot.
    RecordDraft& stock(TableId table) {
        RecordDraft& record = db_.add_part(table, part_label(table, car_.label, 0), car_.label);
        parts_[slot_of(table)] = record.id();
        return record;
    }

    /// A part the tune shop sells. For a car it sells none for, the part is filled in and
    /// dropped; the balance controller and the drivetrain are no tuning parts.
    RecordDraft& upgrade(TableId table, int price, int stage = 1) {
        const bool kept = table == TableId::brake_controller || table == TableId::drivetrain;
        if (!car_.tuning_parts && !kept) {
            // The caller still gets a record of the right size to fill in, so no caller has to ask
            // whether the part is sold.
            return unsold_.emplace_back(Bytes(DatabaseWriter::record_size(table)));
        }
        return db_.add_part(table, part_label(table, car_.label, stage), car_.label, stage, price);
    }

    void chassis();
    void body();
    void steering();
    void brakes();
    void aids();
    void suspension();
    void axle(RecordDraft& record, const SuspensionFields& axle, double share,
              bool adjustable) const;
    void engine();
    void engine_tuning();
    void turbo();
    void drivetrain();
    void gearboxes();
    void gears(RecordDraft& record, int slider_top_kmh) const;
    void differentials();
    void tyres();
    void car_record();

    DatabaseWriter& db_;
    // A deque, because appending to it leaves references to earlier drafts valid; a vector could
    // move them while a caller still holds one.
    std::deque<RecordDraft> unsold_;
    const CarDescription& car_;
    const double heft_;
    // Starts out empty, so a slot that no method fills, such as the turbo of an engine without
    // boost, keeps its initial value.
    PartIds parts_{};
};

void CarWriter::chassis() {
    using namespace chassis_field;
    const double wheelbase = car_.wheelbase_mm / 1000.0;
    // With 1080 kg and a 2.5 m wheelbase this is 0.256 * 1200 * 6.25 = 1920, written below in
    // hundreds as 19.2.
    const double yaw_inertia = 0.256 * (car_.weight_kg + kDriverKg) * wheelbase * wheelbase;
    RecordDraft& record = stock(TableId::chassis);
    record.u8(kFrontWeight, car_.front_weight_percent).u16(kWeight, car_.weight_kg);
    record.u16(kLength, car_.length_mm)
        .u16(kHeight, car_.height_mm)
        .u16(kWheelbase, car_.wheelbase_mm);
    record.u8(kYawInertia, yaw_inertia / 100).u8(kCgHeight, 255);
    // Grip is stored in thousandths as a signed distance from 1024, so 1.0 becomes -24. A signed
    // byte holds grips from 0.896 to 1.151.
    record.s8(kGripFront, car_.front_grip * 1000 - 1024)
        .s8(kGripRear, car_.rear_grip * 1000 - 1024);

    upgrade(TableId::lightweight, 1200)
        .u8(lightweight_field::kInertia, 96)
        .u16(lightweight_field::kWeight, 930);
}

void CarWriter::body() {
    using namespace body_field;
    RecordDraft& record = stock(TableId::racing_modify);
    record.u64(kModel, db_.label(car_.model));
    record.f32(kFront, car_.length_mm / 2).f32(kRear, car_.length_mm / 2);
    record.f32(kBodyWidth, car_.width_mm)
        .f32(kBodyHeight, car_.height_mm)
        .u16(kWidth, car_.width_mm);
    record.u16(kTreadFront, car_.track_mm).u16(kTreadRear, car_.track_mm);
    record.u16(kWeight, 1000).u8(kInertia, 100);
    // The area is nine tenths of width times height, turned from square millimetres into square
    // metres: 1700 by 1300 gives about 1.99.
    record.u8(kDrag, car_.drag_coefficient * 100)
        .f32(kFrontalArea, 0.9e-6 * car_.width_mm * car_.height_mm);
    // Lowest, highest and initial value are equal, which leaves nothing to adjust.
    record.range(kAeroFront, 5, 5, 5).range(kAeroRear, 10, 10, 10);
}

/// At speed a pad gets little more lock than the front tyres can use; a wheel keeps most of it.
void CarWriter::steering() {
    using namespace steer_field;
    RecordDraft& record = stock(TableId::steer).u8(kLock, 35);
    // The three curves share these six positions, and each curve's six values follow directly
    // after them.
    for (const std::size_t curve : {kCurveA, kCurveB, kCurveC}) {
        record.row(curve, {0, 30, 60, 100, 160, 255});
    }
    // Values pair with positions by index: at 100, the fourth position, the curves give 120, 34
    // and 75.
    record.row(kCurveA + 6, {175, 175, 150, 120, 100, 90});
    record.row(kCurveB + 6, {175, 115, 56, 34, 24, 19});
    record.row(kCurveC + 6, {175, 145, 100, 75, 60, 50});
}

void CarWriter::brakes() {
    // At the reference mass with 52 percent in front, the factors come to 15 and 10. More weight
    // on an axle raises its brake force in proportion.
    const double front = 15 * heft_ * car_.front_weight_percent / 52;
    const double rear = 10 * heft_ * (100 - car_.front_weight_percent) / 48;
    stock(TableId::brake).row(brake_field::kFront, {front, rear, 1.2 * rear});
    // Only the first two values grow by a fifth; the third equals the stock part's.
    upgrade(TableId::brake, 4500).row(brake_field::kFront, {1.2 * front, 1.2 * rear, 1.2 * rear});

    // The balance controller sets the gain of the anti-lock brakes.
    RecordDraft& fixed = stock(TableId::brake_controller);
    // Sold for every car. Its initial step, 5 of 9, is the middle one, matching the fixed
    // controller's 50 between 30 and 70.
    RecordDraft& adjustable = upgrade(TableId::brake_controller, 10000);
    for (const SliderField axle : {brake_controller_field::kFront, brake_controller_field::kRear}) {
        fixed.slider(axle, 1, 50, 50, 1);
        adjustable.slider(axle, 9, 30, 70, 5);
    }
}

/// The first step of each slider switches its aid off.
void CarWriter::aids() {
    RecordDraft& traction = stock(TableId::tcsc).slider(tcsc_field::kLevel, 11, 100, 60, 3);
    traction.u8(kTcsGainAt, 50).u8(kTcsSideSlopeAt, 5).u8(kTcsSideThresholdAt, 50);

    RecordDraft& stability = stock(TableId::ascc);
    stability.slider(ascc_field::kLevel, 11, 0, 200, 6).slider(ascc_field::kLevel2, 11, 0, 200, 6);
    stability.slider(ascc_field::kLevel3, 11, 0, 40, 4).slider(ascc_field::kLevel4, 11, 0, 40, 4);
    stability.u8(kOversteerThresholdAt, 2).u8(kUndersteerThresholdAt, 50);
    // Oversteer is countered with front and rear wheels while braking and the front alone
    // otherwise; understeer with the front while braking and the rear otherwise.
    stability.row(kOversteerWheelsAt, {kFrontWheel | kRearWheel, kFrontWheel});
    stability.row(kUndersteerWheelsAt, {kFrontWheel, kRearWheel});
}

void CarWriter::suspension() {
    const double front_share = car_.front_weight_percent / 100.0;
    // Both parts go through the same code with the same weight shares, so the adjustable springs
    // start from the stock rate.
    for (const bool adjustable : {false, true}) {
        RecordDraft& record =
            adjustable ? upgrade(TableId::suspension, 7500) : stock(TableId::suspension);
        axle(record, suspension_field::kFront, front_share, adjustable);
        axle(record, suspension_field::kRear, 1 - front_share, adjustable);
    }
}

/// A damper's force at 50 cm/s must be between 2.24 and 5 times its force at 10 cm/s, or the engine
/// fits no curve and the axle has no damping at all. The sliders' ranges keep every choice inside.
/// They also stay under about 3500 N s/m at rest: a stiffer damper overshoots within one tick, and
/// the body then trembles for ever.
void CarWriter::axle(RecordDraft& record, const SuspensionFields& axle, double share,
                     bool adjustable) const {
    const double spring = 70 * heft_ * share;
    const double height = car_.ride_height_mm;
    record.u8(axle.set, 100).u8(axle.unsprung, 160);
    record.u8(axle.travel, 30).u8(axle.bump_stop, 60).u8(axle.droop, 100);
    record.u8(axle.second_rate, 2).u8(axle.bump_stop_damping, 20);
    record.row(axle.damper_speeds, {10, 50, 10, 50});
    record.row(axle.camber_grip, {64, 112, 144, 192, 194, 200, 200, 194});
    if (!adjustable) {
        record.range(axle.rate, spring, spring, spring)
            .wide_range(axle.height, height, height, height);
        record.range(axle.toe, kNoToe, kNoToe, kNoToe).slider(axle.stabilizer, 1, 60, 60, 1);
        record.slider(axle.bound, 1, 4, 4, 1).slider(axle.bound_2, 1, 16, 16, 1);
        record.slider(axle.rebound, 1, 6, 6, 1).slider(axle.rebound_2, 1, 24, 24, 1);
        return;
    }
    // With a heft of 1 and half the weight on the axle, the stock rate is 35, and this range runs
    // from 35 to 105, starting at 52.5.
    record.range(axle.rate, spring, 3 * spring, 1.5 * spring);
    record.wide_range(axle.height, height - 25, height + 20, height - 10);
    record.range(axle.toe, kNoToe - 8, kNoToe + 8, kNoToe).range(axle.camber, 0, 60, 10);
    record.slider(axle.stabilizer, 7, 40, 220, 3);
    // Each slider moves on its own, so the extremes must be checked crosswise: bound gives 16 / 5
    // = 3.2 to 19 / 4 = 4.75, and rebound 20 / 6 = 3.33 to 24 / 5 = 4.8.
    record.slider(axle.bound, 5, 4, 5, 3).slider(axle.bound_2, 5, 16, 19, 3);
    record.slider(axle.rebound, 5, 5, 6, 3).slider(axle.rebound_2, 5, 20, 24, 3);
}

void CarWriter::engine() {
    using namespace engine_field;
    const EngineDescription& engine = car_.engine;
    RecordDraft& record = stock(TableId::engine);
    std::size_t points = 0;
    std::pair<double, int> peak_power;
    // A limit of 7000 rpm gives 13 points. With a limit between two steps, such as 7200, the last
    // point is still at 7000.
    for (int rpm = 1000; rpm <= engine.rev_limit_rpm; rpm += kCurveStepRpm, ++points) {
        const double torque = engine.torque_at(rpm) / kGravity;
        record.u8(kCurveRpm + points, rpm / 100).u16(kCurveTorque + 2 * points, torque * 100);
        // Pairs compare by power first and then by rpm, so of two equal peaks the one at the
        // higher speed is kept.
        peak_power = std::max(peak_power, {torque * rpm / kKgfmRpmPerPs, rpm});
    }
    record.u8(kCurvePoints, points).u8(kScale, 100).u16(kSound, engine.sound_id);
    record.u8(kIdle, engine.idle_rpm / 10).u8(kLaunch, 250);
    // Both are in hundreds of rpm, so the upshift comes 500 rpm before the limit: 70 and 65 for
    // 7000.
    record.u8(kRevLimit, engine.rev_limit_rpm / 100).u8(kUpshift, engine.rev_limit_rpm / 100 - 5);

    record.u16(kLayout, db_.unistring(engine.layout)).u16(kValvetrain, db_.unistring("DOHC"));
    record.u16(kAspiration, db_.unistring(engine.boost_bar > 0 ? "TURBO" : "NA"));
    record.u16(kDisplacement, db_.string(std::to_string(engine.displacement_cc)));
    record.u16(kPower, peak_power.first)
        .u16(kPowerRpm, db_.unistring(std::to_string(peak_power.second)));
    // Peak torque and its speed are taken from the description, whereas peak power comes from the
    // sampled points above.
    record.u16(kTorque, engine.torque_nm / kGravity * 100);
    record.u16(kTorqueRpm, db_.unistring(std::to_string(engine.torque_rpm)));
}

/// Each part gives percentages of the output at the top and at the bottom of the curve.
void CarWriter::engine_tuning() {
    upgrade(TableId::port_polish, 5500).row(output_field::kTopEnd, {102, 101});
    upgrade(TableId::displacement, 8000).row(output_field::kTopEnd, {106, 108});
    upgrade(TableId::computer, 1500).row(output_field::kTopEnd, {104, 102});
    // Parts of one table need different stages, since the stage sets the last letter of the label:
    // this one ends in "_c", the one before in "_b".
    upgrade(TableId::computer, 3900, 2).row(output_field::kTopEnd, {108, 104});
    upgrade(TableId::muffler, 1600).row(output_field::kTopEnd, {105, 100});
    upgrade(TableId::muffler, 3200, 2).row(output_field::kTopEnd, {109, 101});
    upgrade(TableId::muffler, 5600, 3).row(output_field::kTopEnd, {113, 102});
    upgrade(TableId::intercooler, 1300).row(output_field::kTopEnd, {103, 100});
    // These two first move the curve and the limiter up, in hundreds of rpm.
    upgrade(TableId::engine_balance, 11500).row(rpm_tune_field::kCurveShift, {0, 3, 103, 100});
    // The 3 and 3 raise curve and limiter by 300 rpm each; the balanced engine above raises the
    // limiter alone.
    upgrade(TableId::na_tune, 4700).row(rpm_tune_field::kCurveShift, {3, 3, 112, 100});
}

void CarWriter::turbo() {
    // Boost is written in tenths of a bar and the knee in hundreds of rpm: 0.8 bar with peak
    // torque at 3500 rpm gives 8 and 35.
    const auto fill = [&](RecordDraft& record, double bar, int top_end, int low_end) {
        const double knee = car_.engine.torque_rpm / 100;
        record.u8(turbo_field::kBoostMax, bar * 10).row(turbo_field::kStages, {bar * 10, knee, 30});
        record.u16(turbo_field::kTopEnd, top_end).u8(turbo_field::kLowEnd, low_end);
    };
    if (car_.engine.boost_bar > 0) {
        fill(stock(TableId::turbine_kit), car_.engine.boost_bar, 100, 100);
    }
    // An engine without boost can buy this too, and then gets 0 + 0.4 bar.
    fill(upgrade(TableId::turbine_kit, 13000), car_.engine.boost_bar + 0.4, 128, 110);
}

void CarWriter::drivetrain() {
    using namespace drivetrain_field;
    const auto fill = [&](RecordDraft& record, int least_front, int most_front) {
        record.u8(kDriveType, car_.drive).u16(kEngineFriction, car_.engine.torque_nm / 5);
        record.u16(kWheelInertiaFront, 150).u16(kWheelInertiaRear, 150).u16(kEngineInertia, 200);
        record.u16(kAxleInertiaFront, 2).u16(kAxleInertiaRear, 2);
        if (car_.drive == kDrive4WD) {
            record.u8(kDriveSystem, 1).range(kVcd, least_front, most_front, 40);
        }
    };
    fill(stock(TableId::drivetrain), 40, 40);
    // Only four-wheel drive has a torque split to adjust. The part opens the stock's fixed 40 to a
    // range of 10 to 50.
    if (car_.drive == kDrive4WD) {
        fill(upgrade(TableId::drivetrain, 15000), 10, 50);
    }
    stock(TableId::clutch).row(kRotatingFactorsAt, {100, 100, 100, 100}).u8(kShiftClutchAt, 30);
    upgrade(TableId::clutch, 2600)
        .row(kRotatingFactorsAt, {100, 94, 100, 100})
        .u8(kShiftClutchAt, 45);
    upgrade(TableId::flywheel, 600).row(kRotatingFactorsAt, {100, 80, 100, 100});
    upgrade(TableId::propeller_shaft, 3000).row(kRotatingFactorsAt, {98, 96, 96, 80, 80});
}

void CarWriter::gearboxes() {
    // A top speed of 0 in the description leaves the stock box without a slider; the upgrade below
    // has one for every car.
    gears(stock(TableId::gear), car_.slider_top_kmh);
    gears(upgrade(TableId::gear, 10500), 260);
}

void CarWriter::gears(RecordDraft& record, int slider_top_kmh) const {
    using namespace gear_field;
    const double final_drive = car_.final_drive * 1000;
    // The ratios must not be empty. The first gear's ratio goes into slot 0 as well as slot 1, and
    // gear n into slot n, in thousandths: 3.2 becomes 3200.
    record.u8(kGears, car_.ratios.size()).u16(kRatios, car_.ratios[0] * 1000);
    for (std::size_t i = 0; i < car_.ratios.size(); ++i) {
        record.u16(kRatios + 2 * (i + 1), car_.ratios[i] * 1000);
    }
    record.wide_range(kFinal, final_drive, final_drive, final_drive);
    if (slider_top_kmh != 0) {
        // Replaces the fixed range just written, so a final drive should lie between 2.5 and 5.5
        // to fit. The slider counts in tens of km/h: 260 becomes 26, within 16 to 36.
        record.wide_range(kFinal, 2500, 5500, final_drive);
        record.u8(kSlider, 1).range(kAutoLevel, 16, 36, slider_top_kmh / 10);
    }
}

void CarWriter::differentials() {
    RecordDraft& open = stock(TableId::lsd);
    RecordDraft& limited = upgrade(TableId::lsd, 4300);
    // Both axles are filled whatever the car drives, and the open part gets nothing but its type.
    for (const LsdFields& axle : {lsd_field::kFront, lsd_field::kRear}) {
        open.u8(axle.type, kOpenDifferential);
        limited.u8(axle.type, kLimitedSlipDifferential).range(axle.initial, 5, 60, 10);
        limited.range(axle.accel, 5, 60, 30).range(axle.decel, 5, 60, 15);
    }
}

void CarWriter::tyres() {
    add_tyres(db_, car_);
    for (const TableId table : {TableId::front_tire, TableId::rear_tire}) {
        // The tyre records are added outside stock(), so their ids are worked out from the label
        // instead. It must be the same label that add_tyres uses, or the slot would point at no
        // part.
        parts_[slot_of(table)] = db::id_hash(tyre_label(table, car_.label, TyreClass::stock));
    }
}

void CarWriter::car_record() {
    using namespace car_field;
    RecordDraft& record = db_.add(TableId::car, car_.label);
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        // Slots are 8 bytes apart, in the order that slot_of() numbers them.
        record.u64(kParts + 8 * slot, parts_[slot]);
    }
    // Each language has its own name fields, and all three get the same text.
    for (const text::Language language :
         {text::Language::JP, text::Language::US, text::Language::BR}) {
        const CarNameFields names = car_name_fields(language);
        record.u16(names.name, db_.unistring(car_.name))
            .u16(names.name2, db_.unistring(car_.grade));
    }
    record.u16(kMaker, car_.maker).u16(kMaker2, car_.maker);
    record.u16(kMakerName, db_.unistring(sample_maker(car_.maker).name));
    record.u16(kLabel, db_.string(car_.label)).u16(kYear, car_.year).u32(kPrice, car_.price);
    record.u8(kAuxFlag, car_.flags).u8(kCategory, car_.category).u8(kRegion, car_.region);
}

}  // namespace

std::string part_label(TableId table, const std::string& car, int stage) {
    // Stages count from 0 for stock, so stage 3 gives 'd'. The cast is needed because 'a' + stage
    // is an int, which cannot be appended to a string this way.
    return std::string(table_name(table)) + '_' + car + '_' + static_cast<char>('a' + stage);
}

void add_car(DatabaseWriter& db, const CarDescription& car) {
    // The writer lives only for this statement, and the drafts of unsold parts go with it.
    CarWriter(db, car).write();
}

}  // namespace trov::sample
