#pragma once

#include "core/bytes/bytes.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
struct CarVariant;
}

namespace trov::sim::exact {

/// One car as the simulation builds it: which car, which parts, and where its settings stand. The
/// settings are not checked against the parts' ranges, here or in the car build.
struct Equipment : SetupValues<std::uint32_t> {
    /// The settings in the console's order, which has the three extra words among the aids.
    using Words = std::array<std::uint32_t, kSettingWords + 3>;

    std::uint64_t car = 0;
    /// Record ids by `TableId`; 0 where nothing is fitted.
    std::array<std::uint64_t, data::kPieceTableCount> part{};
    std::uint32_t spare_1 = 0;  ///< carried from the console's record, never read
    std::uint32_t spare_2 = 0;
    std::uint32_t power_override = 0;  ///< replaces the engine's torque scale unless 0

    std::uint64_t& fitted(data::TableId table) { return part[data::index_of(table)]; }
    std::uint64_t fitted(data::TableId table) const { return part[data::index_of(table)]; }

    Words words() const;
    void set_words(const Words& words);

    bool operator==(const Equipment&) const = default;
};

Equipment make_equipment(const data::CarDatabase& db, std::string_view car_label,
                         const data::PartIds& parts, const CarSettings& settings);

/// The car as the game delivers it: the parts' stock settings, each brought within its range.
Equipment stock_equipment(const data::CarDatabase& db, std::string_view car_label,
                          const data::PartIds& parts);

Equipment variant_equipment(const data::CarDatabase& db, const data::CarVariant& variant);

/// A record for the car_variant table that holds these parts with their stock settings.
Bytes variant_record(const data::CarDatabase& db, std::string_view variant_label,
                     std::string_view car_label, const data::PartIds& parts);

constexpr std::size_t kEquipmentImageSize = 464;

/// Reads the console's own layout, as the disc's demo replays carry it. Throws FormatError.
Equipment equipment_image(ByteSpan image);

/// Swaps both tyres for those of a course category (2 is dirt). Returns false, and changes nothing,
/// when the category needs no swap or the car has no such tyres.
bool course_tires(const data::CarDatabase& db, Equipment& equipment, std::uint8_t kind);

}  // namespace trov::sim::exact
