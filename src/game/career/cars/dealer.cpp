/*
 * Answers what a car costs, owns, weighs in flags and delivers in power, and builds new cars from
 * their database entry. A new car is made in two steps: make_car fills in parts, settings and
 * owned goods, then apply_new_car_aids adjusts the driving aids; colour and serial are left to the
 * garage. Lookups of unknown codes give zero, empty or no value instead of failing. Power goes
 * from parts and settings through a car spec to its peak, and Dealer offers all this bound to one
 * career's data.
 */
#include "game/career/cars/dealer.h"

#include "core/bytes/format_error.h"
#include "core/text/strings.h"
#include "game/career/cars/engine_wear.h"
#include "game/options/career_options.h"
#include "game/shop/goods.h"
#include "game/shop/part_offers.h"
#include "game/sliders/slider_groups.h"
#include "game/sliders/slider_write.h"
#include "game/state/career_texts.h"
#include "sim/spec/car_settings.h"
#include "sim/spec/car_spec.h"

namespace trov::game {
namespace {

using data::TableId;

constexpr std::size_t kFlagsAt = 240;
constexpr std::size_t kCategoryAt = 241;
constexpr std::size_t kTurboAt = 17;
constexpr std::size_t kWheelSlot = 26;
constexpr std::string_view kAsmSlider = "slider_elec_ascc";
constexpr std::string_view kTcsSlider = "slider_elec_tcsc";
/// The slider position that a new car's aid is switched off to.
constexpr std::int32_t kAidOff = 1;

std::uint8_t record_byte(const ZvData& data, const std::string& code, std::size_t at) {
    const data::Car* car = data.car(code);
    // One size test against the higher offset, 241, covers both offsets in use: a record under 242
    // bytes gives 0 for flags and category alike. An offset above 241 would need its own test.
    return car && car->record.size() > kCategoryAt ? car->record[at] : 0;
}

}  // namespace

std::int32_t car_price(const ZvData& data, const std::string& code) {
    const data::Car* car = data.car(code);
    if (!car) {
        // Unknown cars cost 0, so callers that sell must check that the car exists and not rely on
        // the price.
        return 0;
    }
    return static_cast<std::int32_t>(car->price * static_cast<std::uint32_t>(data.money_scale));
}

std::uint8_t car_flags(const ZvData& data, const std::string& code) {
    return record_byte(data, code, kFlagsAt);
}

std::uint8_t car_category(const ZvData& data, const std::string& code) {
    return record_byte(data, code, kCategoryAt);
}

std::int64_t sell_price(const ZvData& data, const GarageCar& car) {
    // A quarter of the price when new, rounded down: 10,003 gives 2,500. Fitted parts, distance
    // and wear do not count.
    return car_price(data, car.code) / 4;
}

Owned fitted_ownership(const data::CarDatabase& database, const data::Car& car) {
    Owned owned;
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(data::kPartSlots); ++slot) {
        const std::int32_t goods = stock_goods(database, car, slot);
        // Slots whose part matches no goods are passed over, which also keeps the bit index in
        // range.
        if (goods < 0 || goods > kLastGoods) {
            continue;
        }
        owned.set(static_cast<std::size_t>(goods));
        const std::int32_t rear = rear_tire_goods(goods);
        // The rear set goes with its front set, the same rule that buying follows.
        if (rear >= 0) {
            owned.set(static_cast<std::size_t>(rear));
        }
    }
    return owned;
}

Owned stock_ownership(const ZvData& data, const std::string& code) {
    const data::Car* car = data.car(code);
    if (!car) {
        return {};
    }
    Owned owned = fitted_ownership(data, *car);
    // Rally cars also own both dirt tyre sets, whatever tyres their stock parts hold.
    if (car_category(data, code) == kRallyCategory) {
        owned.set(kDirtFrontTires).set(kDirtRearTires);
    }
    return owned;
}

void own_stock_goods(const ZvData& data, GameState& state) {
    if (data.game_kind == 1) {
        return;
    }
    for (GarageCar& car : state.garage) {
        // Adds bits without clearing others, so bought goods are kept and a second call changes
        // nothing.
        car.owned |= stock_ownership(data, car.code);
    }
}

std::optional<GarageCar> make_car(const ZvData& data, const std::string& code) {
    const data::Car* stock = data.car(code);
    if (!stock) {
        return std::nullopt;
    }
    GarageCar car;
    car.code = code;
    car.parts = stock->parts;
    // The slot is cleared before the settings are worked out, so those match the parts the car
    // really carries.
    car.parts[kWheelSlot] = 0;
    car.settings = sim::stock_settings(data, code, car.parts);
    car.ref_final = car.settings.final_ratio;
    // Ownership comes from the database entry, not from the changed parts list. Serial, colour and
    // origin are not set here; place_car gives the serial.
    car.owned = stock_ownership(data, code);
    return car;
}

// An aid is switched off only when the options ask for it and its slider is enabled for this car;
// otherwise the car keeps its stock value.
void apply_new_car_aids(const data::CarDatabase& database, GarageCar& car) {
    const NewCarAids aids = new_car_aids();
    // Both aids are judged on the car as it came, through the sliders the setting pages show.
    const GarageCar stock = car;
    if (aids.asm_off && slider_enabled(database, stock, kAsmSlider)) {
        write_slider(database, stock, car, kAsmSlider, kAidOff);
    }
    if (aids.tcs_off && slider_enabled(database, stock, kTcsSlider)) {
        write_slider(database, stock, car, kTcsSlider, kAidOff);
    }
}

bool turbocharged(const data::CarDatabase& database, const data::PartIds& parts) {
    const std::uint64_t id = data::part_id(parts, TableId::turbine_kit);
    const ByteSpan* record = id != 0 ? database.record(TableId::turbine_kit, id) : nullptr;
    // A fitted kit is not enough: id 0, a missing or short record and a zero byte all count as no
    // turbo.
    return record && record->size() > kTurboAt && (*record)[kTurboAt] != 0;
}

std::optional<int> drive_type(const data::CarDatabase& database, const data::PartIds& parts) {
    try {
        const std::optional<data::Drivetrain> drivetrain =
            database.drivetrain(data::part_id(parts, TableId::drivetrain));
        return drivetrain ? std::optional<int>(drivetrain->drive) : std::nullopt;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::string model_of(const ZvData& data, const GarageCar& car) {
    const data::Car* stock = data.car(car.code);
    if (!stock) {
        return {};
    }
    try {
        const std::uint64_t body = data::part_id(car.parts, TableId::racing_modify);
        // A racing body's own model comes first. With id 0, no such body or a malformed record,
        // control falls through to the stock car's model.
        if (const std::optional<data::Body> found = body != 0 ? data.body(body) : std::nullopt) {
            return found->model;
        }
    } catch (const FormatError&) {
    }
    return data.model_of(*stock);
}

Dealer::Dealer(const std::shared_ptr<const ZvData>& data) : data_(data) {}

std::int32_t Dealer::car_price(const std::string& code) const {
    return game::car_price(*data_, code);
}

std::uint8_t Dealer::car_flags(const std::string& code) const {
    return game::car_flags(*data_, code);
}

std::uint8_t Dealer::car_category(const std::string& code) const {
    return game::car_category(*data_, code);
}

std::int64_t Dealer::sell_price(const GarageCar& car) const {
    return game::sell_price(*data_, car);
}

Owned Dealer::fitted_ownership(const data::Car& car) const {
    return game::fitted_ownership(*data_, car);
}

Owned Dealer::stock_ownership(const std::string& code) const {
    return game::stock_ownership(*data_, code);
}

void Dealer::own_stock_goods(GameState& career) const {
    game::own_stock_goods(*data_, career);
}

std::optional<GarageCar> Dealer::make_car(const std::string& code) const {
    return game::make_car(*data_, code);
}

void Dealer::apply_new_car_aids(GarageCar& car) const {
    game::apply_new_car_aids(*data_, car);
}

std::string Dealer::model_of(const GarageCar& car) const {
    return game::model_of(*data_, car);
}

std::optional<sim::CarSpec> Dealer::car_spec(const GarageCar& car, std::string* error) const {
    // Uses the car's present parts and settings, so tuning shows in the result. `error` may be
    // null, as power_peak passes it.
    return sim::build_car_spec(*data_, car.code, car.parts, car.settings, error);
}

PowerPeak Dealer::power_peak(const GarageCar& car) const {
    const std::optional<sim::CarSpec> spec = car_spec(car, nullptr);
    // A car whose spec cannot be built reports a default peak rather than an error.
    if (!spec) {
        return {};
    }
    // The engine's condition goes into the figure, so two cars with the same parts can differ in
    // power.
    return spec_power_peak(*spec, engine_factor(car.condition));
}

float Dealer::power_ps(const GarageCar& car) const {
    return power_peak(car).power_ps;
}

std::string Dealer::power_text(float ps, const char* separator) const {
    // The number and the unit name both follow data_->units and must keep doing so to agree.
    return std::to_string(display_power(ps, data_->units)) + separator + power_unit(data_->units);
}

std::string Dealer::sort_value(const GarageCar& car, int key) const {
    // The keys must match those of before() in the garage sort, so that the text shows what the
    // list is sorted by. Keys 0 and 1 have no text of their own.
    switch (key) {
    case 2: {
        const data::Car* found = data_->car(car.code);
        return found ? found->maker_name : std::string();
    }
    case 3:
        return data_->color_name(static_cast<std::uint32_t>(data_->color_id(car.code, car.color)));
    case 4:
        // Shows what a sale would pay, while the sort compares the full price. Cars that can_sell
        // refuses by flag get a dash.
        return (car_flags(car.code) & car_flag::kNotForSale) ? "-"
                                                             : format_credits(sell_price(car));
    case 5:
        // A distance of 12,340 is shown as 12.3 km.
        return strprintf("%.1f km", car.condition.distance / 1000);
    case 6:
        return power_text(power_ps(car), " ");
    case 7: {
        const std::optional<int> drive = drive_type(*data_, car.parts);
        return drive ? data::drive_type_name(static_cast<std::uint8_t>(*drive)) : "";
    }
    case 8:
        return turbocharged(*data_, car.parts) ? "TURBO" : "NA";
    default:
        return {};
    }
}

}  // namespace trov::game
