/*
 * Fills the stock setting fields of a car's arcade record from its parts, and picks a mod car's
 * arcade class from its weight per PS. The settings are table driven: a row names a part, the
 * offsets of a range and of a value in it, and the place of the clamped result. Writes that do not
 * fit the arcade record are dropped, so its size stays as it was. The class choice shares no state
 * with the settings.
 */
#include <algorithm>
#include <utility>

#include "core/text/strings.h"
#include "data/database/mod_car.h"
#include "data/tables/raw_record.h"
#include "mods/cars/mod_cars.h"

namespace trov::data {
namespace {

/// A stock setting held within its part's range: min(high, max(low, value)).
struct Setting {
    std::size_t at;
    TableId part;
    std::size_t high;
    std::size_t low;  ///< `kOne` where the range starts at 1.
    std::size_t value;
    bool wide = false;  ///< Both the setting and its range are u16.
};

// The largest `size_t` stands for a missing low offset; `setting_value` tests for it before it
// reads anything.
constexpr std::size_t kOne = static_cast<std::size_t>(-1);

// Columns are the arcade offset, the part's table, then the part's offsets of high, low and value.
// The first row clamps LSD byte 19 to the range in bytes 18 and 20 and puts the result at arcade
// byte 232.
constexpr Setting kSettings[] = {
    {232, TableId::lsd, 20, 18, 19},           {233, TableId::lsd, 23, 21, 22},
    {234, TableId::lsd, 26, 24, 25},           {235, TableId::lsd, 30, 28, 29},
    {236, TableId::lsd, 33, 31, 32},           {237, TableId::lsd, 36, 34, 35},
    {238, TableId::gear, 43, 41, 42},          {240, TableId::suspension, 43, kOne, 46},
    {241, TableId::suspension, 43, kOne, 49},  {242, TableId::suspension, 50, kOne, 53},
    {243, TableId::suspension, 50, kOne, 56},  {244, TableId::suspension, 57, kOne, 60},
    {245, TableId::suspension, 57, kOne, 63},  {246, TableId::suspension, 64, kOne, 67},
    {247, TableId::suspension, 64, kOne, 70},  {248, TableId::racing_modify, 18, 17, 19},
    {249, TableId::racing_modify, 59, 58, 60}, {250, TableId::suspension, 18, 17, 19},
    {251, TableId::suspension, 21, 20, 22},    {254, TableId::suspension, 71, kOne, 74},
    {255, TableId::suspension, 75, kOne, 78},  {264, TableId::tcsc, 18, kOne, 17},
    {265, TableId::ascc, 17, kOne, 18},
};

/// u16 settings at 256..262 and 268; the last two of the suspension's are byte ranges.
constexpr Setting kWideSettings[] = {
    {256, TableId::suspension, 82, 80, 84, true}, {258, TableId::suspension, 88, 86, 90, true},
    {260, TableId::suspension, 34, 33, 35},       {262, TableId::suspension, 37, 36, 38},
    {268, TableId::gear, 36, 34, 38, true},
};

std::uint32_t read_field(const RawRecord& record, std::size_t at, bool wide) {
    return wide ? record.u16(at) : record.u8(at);
}

std::uint32_t setting_value(const RawRecord& record, const Setting& setting) {
    const std::uint32_t high = read_field(record, setting.high, setting.wide);
    const std::uint32_t low =
        setting.low == kOne ? 1 : read_field(record, setting.low, setting.wide);
    const std::uint32_t value = read_field(record, setting.value, setting.wide);
    // The high bound is applied last, so it wins over a low bound above it. High 10, low 1 and
    // value 0 give 1, but high 0 gives 0 even where low is 1.
    return std::min(high, std::max(low, value));
}

void put_u8(Bytes& bytes, std::size_t at, std::uint32_t value) {
    if (at < bytes.size()) {
        bytes[at] = static_cast<std::uint8_t>(value);
    }
}

void put_u16(Bytes& bytes, std::size_t at, std::uint32_t value) {
    if (at + 2 <= bytes.size()) {
        store_le<std::uint16_t>(bytes, at, static_cast<std::uint16_t>(value));
    }
}

/// Weight per PS below which a car is in each class, first that fits.
struct ClassBand {
    float below;
    const char* letter;
    std::int32_t race_variant;
};

// `band_of` takes the first match, so the bounds must ascend. They are exclusive: 1400 kg and 280
// PS give 5.0, which is past "a" and lands in "b" with variant 0.
constexpr ClassBand kBands[] = {
    {2.1f, "s", 0}, {3.0f, "s", 1}, {3.5f, "a", 0}, {5.0f, "a", 1},
    {5.8f, "b", 0}, {6.3f, "b", 1}, {9.0f, "c", 0},
};
constexpr ClassBand kLastBand = {0, "c", 1};

const ClassBand& band_of(float ratio) {
    for (const ClassBand& band : kBands) {
        if (ratio < band.below) {
            return band;
        }
    }
    return kLastBand;
}

}  // namespace

void stock_arcade_settings(Bytes& arcade, const SlotFinder& find) {
    const auto part = [&](TableId table) {
        const std::optional<ByteSpan> found = find(slot_of(table));
        return found ? RawRecord(*found) : RawRecord();
    };
    const RawRecord suspension = part(TableId::suspension);
    for (const Setting& setting : kSettings) {
        put_u8(arcade, setting.at, setting_value(part(setting.part), setting));
    }
    put_u8(arcade, 252, suspension.u8(25));
    put_u8(arcade, 253, suspension.u8(28));
    for (const Setting& setting : kWideSettings) {
        // Rows without `wide` are read as bytes but still stored as u16, with a high byte of 0.
        put_u16(arcade, setting.at, setting_value(part(setting.part), setting));
    }
    put_u16(arcade, 266, 0);
}

void choose_arcade_class(const ModCarDef& def, float weight_kg, float power_ps, ModCar& car) {
    // The floor of 1 PS keeps a car with no power from dividing by zero.
    const ClassBand& band = band_of(weight_kg / std::max(power_ps, 1.0f));
    const std::string letter = def.arcade_class == "auto" ? band.letter : def.arcade_class;
    std::int32_t race_variant = def.race_variant;
    if (race_variant < 0) {
        // The band's variant belongs to the band's letter only. At 6.0 kg per PS the band is "b"
        // with variant 1, so "auto" or "b" gets 1 and a definition that asks for "a" gets 0.
        race_variant = letter == band.letter ? band.race_variant : 0;
    }
    car.race_variant = race_variant;
    car.arcade_level = def.level;
    car.arcade_class = letter == "none" ? std::string() : "CLASS_" + to_upper(letter);
}

}  // namespace trov::data
