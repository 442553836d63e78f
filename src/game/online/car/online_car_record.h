#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "game/online/car/online_car.h"
#include "net/wire/named_package.h"

// The byte records in which an online car and its extra record travel between the players.
namespace trov::game {

inline constexpr std::size_t kMaxCarRecordBytes = 1024;
inline constexpr std::size_t kMaxExtraRecordBytes = 512;
/// The largest livery and wheel packages, which records may name.
inline constexpr std::uint32_t kMaxLiveryPackage = 0x1010000;
inline constexpr std::uint32_t kMaxWheelPackage = 0x2000000;

/// Exactly 64 lower-case hexadecimal digits.
bool package_hash(std::string_view text);

Bytes encode_online_car(const OnlineCar& car);
/// None for any record the format does not allow.
std::optional<OnlineCar> decode_online_car(ByteSpan bytes);

Bytes encode_online_car_extra(const OnlineCarExtra& extra);
std::optional<OnlineCarExtra> decode_online_car_extra(ByteSpan bytes);

/// The packages a car record (or, with `extra`, an extra record) names: a mod car's, a livery's,
/// a mod wheel's. Nothing for a record that does not decode. The session asks it which packages the
/// host may fetch.
std::vector<net::NamedPackage> record_packages(ByteSpan record, bool extra);

}  // namespace trov::game
