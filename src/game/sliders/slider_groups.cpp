/*
 * Decides whether a setting slider may move, judging by the parts fitted to a car. A slider name
 * is first reduced to its group by prefix; the group then picks one part table, and a few bytes of
 * the fitted record there give the answer. Most groups are on when a stored minimum and maximum
 * differ at the front or at the rear. Nothing is cached, so a changed part shows in the next call.
 */
#include "game/sliders/slider_groups.h"

#include "data/database/car_database.h"

namespace trov::game {
namespace {

using data::RawRecord;
using data::TableId;

struct Prefix {
    std::string_view prefix;
    SliderGroup group;
};

// The first match wins in group_of_slider, but no prefix here begins another, so the order is
// free. A new, shorter prefix such as "slider_lsd_" would have to follow the three longer ones, or
// it would hide them.
constexpr Prefix kPrefixes[] = {
    {"slider_rate_", SliderGroup::spring_rate},
    {"slider_height_", SliderGroup::ride_height},
    {"slider_damper_", SliderGroup::damper},
    {"slider_bound_", SliderGroup::bound_rebound},
    {"slider_rebound_", SliderGroup::bound_rebound},
    {"slider_camber_", SliderGroup::camber},
    {"slider_toe_", SliderGroup::toe},
    {"slider_stabilizer_", SliderGroup::stabilizer},
    {"slider_brake_", SliderGroup::brake_balance},
    {"slider_lsd_init_", SliderGroup::lsd_initial},
    {"slider_lsd_accl_", SliderGroup::lsd_accel},
    {"slider_lsd_decl_", SliderGroup::lsd_decel},
    {"slider_gear_", SliderGroup::gear},
    {"slider_aero_", SliderGroup::aero},
    {"slider_elec_aycc", SliderGroup::aycc},
    {"slider_elec_ascc", SliderGroup::ascc},
    {"slider_elec_tcsc", SliderGroup::tcsc},
    {"slider_elec_vcdc", SliderGroup::vcdc},
};

/// A record's range has room to move when its two bytes differ.
bool differs(const RawRecord& record, std::size_t a, std::size_t b) {
    return record.u8(a) != record.u8(b);
}

bool either_pair(const RawRecord& record, std::size_t a, std::size_t b, std::size_t c,
                 std::size_t d) {
    // The record is tested before its bytes, so a car without the part has the group off. One
    // movable end is enough: front bytes 5 and 5 with rear bytes 3 and 8 turn on both sliders.
    return record && (differs(record, a, b) || differs(record, c, d));
}

/// The 16-bit value at `at`, 0 unless the record holds both bytes.
std::uint16_t whole_u16(const RawRecord& record, std::size_t at) {
    // Offset 80 needs a record of at least 82 bytes. When two compared values are both missing
    // they read as 0 and 0, which counts as no room to move.
    return record.size() >= at + 2 ? record.u16(at) : 0;
}

/// On unless the record is long enough to hold both bytes and both are 1.
bool unless_both_one(const RawRecord& record, std::size_t a, std::size_t b) {
    // Only the higher offset needs the length check: for 71 and 75 the record must have at least
    // 76 bytes. Unlike either_pair, a missing or short record leaves the group on.
    const std::size_t last = a > b ? a : b;
    return !(record.size() > last && record.u8(a) == 1 && record.u8(b) == 1);
}

}  // namespace

SliderGroup group_of_slider(std::string_view name) {
    for (const Prefix& prefix : kPrefixes) {
        if (name.starts_with(prefix.prefix)) {
            return prefix.group;
        }
    }
    return SliderGroup::always;
}

bool group_enabled(const data::CarDatabase& database, const data::PartIds& parts,
                   SliderGroup group) {
    // The lookup is wrapped so that only the table of the requested group is read.
    const auto fitted = [&](TableId table) { return database.fitted(parts, table); };
    switch (group) {
    case SliderGroup::spring_rate:
        return either_pair(fitted(TableId::suspension), 33, 34, 36, 37);
    case SliderGroup::ride_height: {
        const RawRecord record = fitted(TableId::suspension);
        return record && (whole_u16(record, 80) != whole_u16(record, 82) ||
                          whole_u16(record, 86) != whole_u16(record, 88));
    }
    case SliderGroup::damper: {
        const RawRecord record = fitted(TableId::suspension);
        // Byte 16 of the suspension chooses between the combined damper sliders (1 or 2) and the
        // separate bound and rebound sliders (3). The two groups are therefore never on together,
        // and another value turns both off.
        return record.size() > 16 && (record.u8(16) == 1 || record.u8(16) == 2);
    }
    case SliderGroup::bound_rebound: {
        const RawRecord record = fitted(TableId::suspension);
        return record.size() > 16 && record.u8(16) == 3;
    }
    case SliderGroup::camber:
        return either_pair(fitted(TableId::suspension), 17, 18, 20, 21);
    case SliderGroup::toe:
        return either_pair(fitted(TableId::suspension), 23, 24, 26, 27);
    case SliderGroup::stabilizer:
        return unless_both_one(fitted(TableId::suspension), 71, 75);
    case SliderGroup::brake_balance:
        return unless_both_one(fitted(TableId::brake_controller), 17, 21);
    case SliderGroup::lsd_initial:
        return either_pair(fitted(TableId::lsd), 19, 20, 29, 30);
    case SliderGroup::lsd_accel:
        return either_pair(fitted(TableId::lsd), 22, 23, 32, 33);
    case SliderGroup::lsd_decel:
        return either_pair(fitted(TableId::lsd), 25, 26, 35, 36);
    case SliderGroup::gear: {
        const RawRecord record = fitted(TableId::gear);
        // This one comparison of the final ratio's limits governs every "slider_gear_" name, so
        // the single gear ratios and the auto level go on and off with it.
        return record.size() >= 38 && whole_u16(record, 36) != whole_u16(record, 38);
    }
    case SliderGroup::aero:
        return either_pair(fitted(TableId::racing_modify), 17, 18, 58, 59);
    case SliderGroup::aycc: {
        const RawRecord record = fitted(TableId::lsd);
        // part_slider_range makes the same test for 5 to pin "slider_lsd_init_r", which shares its
        // setting with "slider_elec_aycc". Change both places together.
        return record.size() > 16 && record.u8(16) == 5;
    }
    case SliderGroup::ascc: {
        const RawRecord record = fitted(TableId::ascc);
        // Byte 17 is also the level count that the slider's range uses; a count of 1 leaves
        // nothing to choose.
        return !record || record.u8(17) != 1;
    }
    case SliderGroup::tcsc: {
        const RawRecord record = fitted(TableId::tcsc);
        return !record || record.u8(18) != 1;
    }
    case SliderGroup::vcdc: {
        const RawRecord record = fitted(TableId::drivetrain);
        return record && differs(record, 17, 18);
    }
    case SliderGroup::always:
        return true;
    }
    // Reached only by a number outside the enumerators, as every case above returns.
    return true;
}

bool slider_enabled(const data::CarDatabase& database, const GarageCar& car,
                    std::string_view name) {
    // A name with no known prefix lands in `always` and gives true, so the answer does not prove
    // that such a slider exists.
    return group_enabled(database, car.parts, group_of_slider(name));
}

}  // namespace trov::game
