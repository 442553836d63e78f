#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "data/tables/table_id.h"
#include "disc/db/id_hash.h"
#include "disc/release/language.h"

/// The records that describe whole cars, courses and events: their byte offsets and their decoded
/// forms. Names are in the game's text encoding; spans live as long as their database.
namespace trov::data {

/// What an event holds where it has no entrant or no regulation.
constexpr std::uint64_t kNoneId = db::id_hash("-");
/// The label of an empty slot of a regulation.
constexpr const char* kNoCarLabel = "-----";

namespace car_field {
constexpr std::size_t kParts = 8;    // 27 u64
constexpr std::size_t kMaker = 224;  // u16, like all up to the price
constexpr std::size_t kMaker2 = 226;
constexpr std::size_t kName = 228;
constexpr std::size_t kName2 = 230;
constexpr std::size_t kLabel = 232;
constexpr std::size_t kYear = 234;
constexpr std::size_t kPrice = 236;  // u32
constexpr std::size_t kAuxFlag = 240;
constexpr std::size_t kCategory = 241;  // 0 production, 1 race, 2 rally
constexpr std::size_t kNameJp = 242;    // u16
constexpr std::size_t kName2Jp = 244;   // u16
constexpr std::size_t kRegion = 247;    // see `car_region_offered`
constexpr std::size_t kNameBr = 256;    // u16, like the next two
constexpr std::size_t kName2Br = 258;
constexpr std::size_t kMakerName = 260;
constexpr std::size_t kSize = 264;
}  // namespace car_field

/// Car variants and arcade cars.
namespace variant_field {
constexpr std::size_t kCar = 8;     // u64
constexpr std::size_t kParts = 16;  // 27 u64
constexpr std::size_t kSettings = 232;
constexpr std::size_t kSize = 272;
}  // namespace variant_field

namespace course_field {
constexpr std::size_t kSurface = 8;  // 0 tarmac, 2 dirt
constexpr std::size_t kLabel = 10;   // u16
constexpr std::size_t kName = 12;    // u16
constexpr std::size_t kSize = 16;
// The surfaces that have tyres of their own.
constexpr std::uint8_t kTwinCategory = 1;
constexpr std::uint8_t kDirtCategory = 2;
}  // namespace course_field

namespace regulation_field {
constexpr std::size_t kCars = 8;  // u64 up to the end
constexpr std::size_t kSize = 264;
}  // namespace regulation_field

namespace event_field {
constexpr std::size_t kCourse = 8;    // u64
constexpr std::size_t kEntries = 16;  // `kEntrySlots` u64
constexpr std::size_t kEntrySlots = 32;
constexpr std::size_t kEntryColors = 272;  // `kEntrySlots` u32
constexpr std::size_t kRegulation = 400;   // u64
constexpr std::size_t kRunUpSpeed = 408;   // km/h; 0 for a standing start
constexpr std::size_t kLaps = 409;
constexpr std::size_t kLicenceKind = 410;
constexpr std::size_t kCars = 437;
constexpr std::size_t kCatchUpMode = 438;  // 255 for none
constexpr std::size_t kWear = 445;         // seven bytes; the first is 0 for none
/// Gold, silver and bronze: each a byte of minutes, one of seconds and a u16 of thousandths.
constexpr std::size_t kMedalTimes = 452;
constexpr std::size_t kMedalTimesSize = 12;
constexpr std::size_t kPrizes = 468;  // `kPrizeCount` u16
constexpr std::size_t kPrizeCount = 6;
constexpr std::size_t kTimeLimit = 484;    // minutes
constexpr std::size_t kStartOffset = 486;  // s16
constexpr std::size_t kRaceMode = 488;     // u64
constexpr std::size_t kCountdown = 498;    // seconds
constexpr std::size_t kStartType = 499;
constexpr std::size_t kSize = 504;
}  // namespace event_field

struct Car {
    std::string label;
    std::string name;
    std::string name2;
    std::string latin_name;
    std::string latin_name2;
    std::string maker_name;
    std::uint16_t maker = 0;
    std::uint16_t year = 0;
    std::uint32_t price = 0;  ///< 0: not sold
    std::uint8_t aux_flag = 0;
    PartIds parts{};
    ByteSpan record;
};

struct CarVariant {
    std::string label;
    std::string car;  ///< an arcade car names a variant here, or else a car
    PartIds parts{};
    ByteSpan tail;  ///< the settings
    ByteSpan record;
};

struct Course {
    std::string label;
    std::string name;
    std::uint8_t surface = 0;
};

struct Regulation {
    std::string label;
    std::vector<std::string> cars;
};

struct Event {
    std::string label;
    std::string course;
    std::vector<std::string> entries;  ///< variant labels; "?" for one that has none
    std::string regulation;
    std::string race_mode;
    std::uint8_t laps = 0;
    std::uint8_t cars = 0;
    ByteSpan record;
};

/// Where a car record keeps the text numbers of its two names.
struct CarNameFields {
    std::size_t name;
    std::size_t name2;
};

CarNameFields car_name_fields(text::Language language);

/// Whether a car with that region code is on offer to a player of that language.
bool car_region_offered(std::uint8_t code, text::Language language);

}  // namespace trov::data
