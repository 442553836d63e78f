/*
 * Builds the records of a new car from a donor car and a definition, and makes the entry the
 * dealer works with. car_record and arcade_record copy the donor's bytes and overwrite ids, part
 * slots and texts, so they need slots_ and clones_ to be filled and final. store comes last: it
 * derives the ModCar entry, then moves the clones and both records into the database. apply_pokes,
 * fill_dealer_fields and put_car_texts are free functions because cars read from a records file go
 * through them too.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/text/strings.h"
#include "model/car/lamps/mod_lamps.h"
#include "mods/cars/car_builder.h"
#include "mods/cars/mod_cars.h"

namespace trov::data {
namespace {

constexpr double kPsPerKw = 1.35962;
constexpr float kGravity = 9.81f;
constexpr float kDriverKg = 120;
constexpr float kDefaultRegenG = 0.2f;
constexpr float kDefaultWheelRadius = 0.33f;
// Half an inch in metres, so that a rim diameter in inches becomes a radius in one step: 16 gives
// 0.2032 m.
constexpr float kMetresPerInch = 0.0127f;
constexpr float kRegenSpeed = 19.444445f;  // m/s: 70 km/h
constexpr std::uint8_t kFrontDrive = 1;
constexpr std::size_t kEngineOutput = 66;

std::size_t poke_size(char width) {
    // Everything but 'b' and 'h' is four bytes, which covers both 'i' and the float that
    // apply_pokes writes by default.
    return width == 'b' ? 1 : width == 'h' ? 2 : 4;
}

double rounded(double value) {
    return std::round(value);
}

float wheel_radius(const std::optional<ModCarDef::TireSize>& size) {
    if (!size) {
        return kDefaultWheelRadius;
    }
    // Width and aspect are held in steps of five. Width 41, aspect 9 and rim 16 mean 205 mm, 45 %
    // and 16 inches: 0.2032 + 205 * 45 / 100 / 1000 = 0.29545 m.
    const float width_mm = size->width * 5.0f;
    const float aspect = size->aspect * 5.0f;
    return size->rim * kMetresPerInch + width_mm * aspect / 100 / 1000;
}

bool has_lamps(const race::ModLamps& lamps) {
    return std::ranges::any_of(lamps.lamps, [](const auto& list) { return list.has_value(); });
}

}  // namespace

void apply_pokes(const ModCarDef& def, const std::function<MadeRecord*(TableId)>& own_record) {
    for (const ModCarDef::Poke& poke : def.pokes) {
        const std::string section = std::string("[raw.") + table_name(poke.table) + "]";
        // A table outside the part slots, or a slot without a record of the car's own, ends in a
        // BuildFault, so a poke does not reach a record that other cars use.
        MadeRecord* own = slot_of(poke.table) < kPartSlots ? own_record(poke.table) : nullptr;
        if (!own) {
            throw BuildFault{section + ": the car has no own record in that table"};
        }
        const std::size_t size = poke_size(poke.width);
        // The first 16 bytes hold the record's id and its car's id and stay out of reach. The
        // offset is compared with the size before the subtraction, which is unsigned and would
        // wrap. In a 68-byte record a four-byte poke fits at 64 but not at 65.
        if (poke.offset < 16 || poke.offset > own->bytes.size() ||
            own->bytes.size() - poke.offset < size) {
            throw BuildFault{section + ": offset out of range"};
        }
        const std::size_t at = poke.offset;
        const auto whole = static_cast<std::int64_t>(rounded(poke.value));
        switch (poke.width) {
        case 'b':
            // Bytes are clamped, so 300 is stored as 255. The two wider integers keep the low bits
            // instead: -1 as 'h' is stored as 0xFFFF.
            own->put<std::uint8_t>(
                at, static_cast<std::uint8_t>(std::clamp(rounded(poke.value), 0.0, 255.0)));
            break;
        case 'h':
            own->put<std::uint16_t>(at, static_cast<std::uint16_t>(whole));
            break;
        case 'i':
            own->put<std::uint32_t>(at, static_cast<std::uint32_t>(whole));
            break;
        default:
            own->put<float>(at, static_cast<float>(poke.value));
        }
    }
}

void fill_dealer_fields(const ModCarDef& def, const text::JisTable* jis, ModCar& car) {
    car.label = def.label;
    car.mod = def.mod;
    car.definition = def.path;
    car.wheel = def.wheel;
    // Without a side in the definition the entry keeps the default that ModCar has.
    if (def.driver_side) {
        car.driver_side = *def.driver_side ? DriverSide::right : DriverSide::left;
    }
    for (const ModCarDef::Paint& paint : def.paints) {
        car.paints.push_back({game_text(paint.name, jis), paint.color});
    }
    car.for_sale = def.for_sale;
    car.description = game_text(def.description, jis);
    // Picture paths are written relative to the definition file and are resolved here, so later
    // users need not know where that file lies.
    car.picture = mod_car_path(def.path, def.picture);
    car.thumb = mod_car_path(def.path, def.thumb);
    car.logo = mod_car_path(def.path, def.logo);
}

void put_car_texts(CarDatabase& db, const ModCarDef& def, const text::JisTable* jis,
                   const std::string& maker, std::uint16_t maker_code, MadeRecord& car) {
    using namespace car_field;
    // Texts live in the database's pools and the record holds their 16-bit index, so a text has to
    // be added before its field can be written.
    const auto unistring = [&](std::string_view text) {
        return static_cast<std::uint16_t>(db.unistrings.add(text));
    };
    const std::uint16_t name = unistring(game_text(def.name, jis));
    // The three second-name fields share one blank text, which replaces the second name that came
    // with the copied record.
    const std::uint16_t space = unistring(" ");
    car.put<std::uint16_t>(kMaker, maker_code);
    car.put<std::uint16_t>(kMaker2, maker_code);
    for (const std::size_t at : {kName, kNameJp, kNameBr}) {
        car.put<std::uint16_t>(at, name);
    }
    for (const std::size_t at : {kName2, kName2Jp, kName2Br}) {
        car.put<std::uint16_t>(at, space);
    }
    car.put<std::uint16_t>(kLabel, static_cast<std::uint16_t>(db.strings.add(def.label)));
    car.put<std::uint8_t>(kAuxFlag, 0);
    // An unset category leaves the byte that the copied record already has.
    if (def.category) {
        car.put<std::uint8_t>(kCategory, *def.category);
    }
    car.put<std::uint8_t>(kRegion, 0);
    car.put<std::uint16_t>(kMakerName, unistring(maker));
    db.names.add(def.label);
}

void CarBuilder::apply_pokes() {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    data::apply_pokes(def_, [this](TableId table) { return slot_clone(table); });
}

Bytes CarBuilder::car_record() {
    using namespace car_field;
    // Starting from the donor's bytes means that each field not written below keeps the donor's
    // value.
    MadeRecord car{TableId::car, to_bytes(donor_->record)};
    car.put<std::uint64_t>(0, car_id_);
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        car.put<std::uint64_t>(kParts + 8 * slot, slots_[slot]);
    }
    const std::string maker = def_.maker.empty() ? donor_->maker_name : game(def_.maker);
    std::uint16_t maker_code = donor_->maker;
    for (const Car& other : db_.cars) {
        // The code comes from the first car of the same maker, compared without regard to case.
        // Mod cars are passed over, and if no car matches, the donor's code stays.
        if (!db_.mod_car(other.label) && equals_ignore_case(other.maker_name, maker)) {
            maker_code = other.maker;
            break;
        }
    }
    put_car_texts(db_, def_, jis_, maker, maker_code, car);
    car.put<std::uint16_t>(kYear, def_.year.value_or(donor_->year));
    car.put<std::uint32_t>(kPrice, def_.price.value_or(donor_->price));
    // A member of a local is not moved on return by itself; without the move the bytes would be
    // copied.
    return std::move(car.bytes);
}

std::optional<Bytes> CarBuilder::arcade_record() const {
    const std::vector<ByteSpan>& arcade = db_.table(TableId::arcade_car).records;
    // With no arcade table entries there is no template to copy, and store then writes no arcade
    // record.
    if (arcade.empty()) {
        return std::nullopt;
    }
    const std::uint64_t donor_id = db::id_hash(def_.donor);
    const auto donors = std::ranges::find_if(arcade, [&](ByteSpan record) {
        // The size is tested first so that a short record is skipped and not read past its end.
        return record.size() >= 16 && read_u64(record, variant_field::kCar) == donor_id;
    });
    // A donor without an arcade record of its own falls back to the first one in the table; ids
    // and part slots are overwritten either way.
    MadeRecord record{TableId::arcade_car, to_bytes(donors != arcade.end() ? *donors : arcade[0])};
    record.put<std::uint64_t>(0, car_id_);
    record.put<std::uint64_t>(variant_field::kCar, car_id_);
    for (std::size_t slot = 0; slot < kPartSlots; ++slot) {
        record.put<std::uint64_t>(variant_field::kParts + 8 * slot, slots_[slot]);
    }
    stock_arcade_settings(record.bytes, [&](std::size_t slot) -> std::optional<ByteSpan> {
        if (slot >= kPartSlots) {
            return std::nullopt;
        }
        const TableId table = kCarPartTables[slot];
        const std::uint64_t id = slots_[slot];
        // Clones are searched before the database because store has not put them there yet; a
        // plain lookup would miss them.
        for (const MadeRecord& made : clones_) {
            if (made.table == table && read_u64(made.bytes, 0) == id) {
                return ByteSpan(made.bytes);
            }
        }
        const ByteSpan* found = db_.record(table, id);
        return found ? std::optional(*found) : std::nullopt;
    });
    return std::move(record.bytes);
}

void CarBuilder::store(Bytes car, std::optional<Bytes> arcade) {
    // Must come before the loop: mod_car reads the engine clone, and the loop moves the clones'
    // bytes away. For the same reason store can run only once per builder.
    ModCar entry = mod_car();
    for (MadeRecord& made : clones_) {
        db_.put_record(made.table, std::move(made.bytes));
    }
    db_.put_record(TableId::car, std::move(car));
    if (arcade) {
        db_.put_record(TableId::arcade_car, std::move(*arcade));
    }
    db_.add_mod_car(std::move(entry));
}

ModCar CarBuilder::mod_car() {
    ModCar car;
    fill_dealer_fields(def_, jis_, car);
    car.donor = def_.donor;
    car.electric = def_.electric;
    const ModelFiles models = resolve_model_files(def_);
    car.menu_model = mod_car_path(def_.path, models.menu);
    car.day_model = mod_car_path(def_.path, models.day);
    car.eve_model = mod_car_path(def_.path, models.eve);
    car.night_model = mod_car_path(def_.path, models.night);
    car.lower_m = def_.lower_mm * 0.001f;
    if (has_lamps(def_.lamps)) {
        car.lamps = std::make_shared<const race::ModLamps>(def_.lamps);
    }
    if (def_.electric) {
        fill_electric(car);
    }
    // Measurements are handed on only when the body is to be fitted and the definition names no
    // model.
    if (def_.fit_body && def_.model.empty()) {
        car.stock_length_mm = stock_length_;
        car.stock_wheelbase_mm = stock_wheelbase_;
        car.stock_width_mm = stock_width_;
        car.stock_height_mm = stock_height_;
        car.length_mm = length_;
        car.wheelbase_mm = wheelbase_;
        car.width_mm = width_;
        car.height_mm = height_;
    }
    // The engine slot must hold a clone by now, since the pointer is used without a test.
    const MadeRecord* engine = slot_clone(TableId::engine);
    // The engine's output byte scales the peak power as a percentage: 100 kW with a byte of 95
    // gives 135.962 * 0.95, about 129.2 PS.
    const double power_ps = power_kw_ * kPsPerKw * engine->u8(kEngineOutput) / 100;
    choose_arcade_class(def_, weight_, static_cast<float>(power_ps), car);
    return car;
}

void CarBuilder::fill_electric(ModCar& car) const {
    // Braking force in newtons for the loaded car. At 1380 kg and the default 0.2 g it is 1500 *
    // 0.2 * 9.81 = 2943 N.
    const float force = (weight_ + kDriverKg) * def_.regen_g.value_or(kDefaultRegenG) * kGravity;
    float torque = 0;
    // Torque at the motor is wheel force times radius over the total ratio: 2943 N * 0.33 m / 9 is
    // about 108 Nm. Without a ratio the division is impossible, and 30 % of the motor's torque
    // stands in.
    if (effective_final_ > 0) {
        // The driven axle sets the radius; everything that is not front drive takes the rear tyre.
        const auto& size = drive_ == kFrontDrive ? def_.front_tire : def_.rear_tire;
        torque = wheel_radius(size) * force / effective_final_;
    } else {
        torque = def_.torque_nm.value_or(peak_torque_nm_) * 0.3f;
    }
    car.regen_torque_nm = def_.regen_torque_nm.value_or(torque);
    const float power = def_.power_kw.value_or(power_kw_);
    // The smaller of 70 % of motor power and the power the force needs at 70 km/h. With 100 kW and
    // 2943 N that is min(70, 57.2) = 57.2 kW. A torque given in the definition does not change
    // this figure.
    car.regen_kw = def_.regen_kw.value_or(std::min(0.7f * power, force * kRegenSpeed / 1000));
    car.whine_order = def_.whine_order.value_or(1.0f);
    car.whine_level = def_.whine_level.value_or(1.0f);
    car.inverter_level = def_.inverter_level.value_or(1.0f);
}

}  // namespace trov::data
