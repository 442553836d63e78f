/*
 * Converts a stored car setup to and from the console's file by putting the payload wrapping
 * around the equipment coder that garage records also use. Import unwraps, checks the length and
 * decodes; export encodes into a zeroed body and wraps it.
 */
#include "game/ps2save/setting_payload.h"

#include "game/ps2save/car_equipment.h"
#include "game/ps2save/payload.h"

namespace trov::game::ps2save {
namespace {

constexpr std::uint16_t kSettingVersion = 1;
constexpr std::size_t kSettingBodySize = 464;
constexpr std::uint16_t kJapaneseCode = 0x826;

}  // namespace

SettingFile import_console_setting(ByteSpan file, const data::CarDatabase& database) {
    const Bytes body = open_payload(file, kSettingVersion, "setting file");
    // Only a short body is refused; a longer one goes to the decoder whole.
    if (body.size() < kSettingBodySize) {
        throw FormatError("setting file: payload too small");
    }
    CarEquipment equipment;
    decode_car_equipments(body, database, equipment);
    SettingFile setting;
    setting.code = equipment.car;
    setting.parts = equipment.parts;
    setting.settings = equipment.settings;
    setting.ref_final = static_cast<std::int32_t>(equipment.ref_final);
    return setting;
}

Bytes export_console_setting(const SettingFile& setting, const data::CarDatabase& database,
                             Region region) {
    Bytes body(kSettingBodySize, 0);
    const CarEquipment equipment{setting.code, setting.parts, setting.settings,
                                 static_cast<std::uint32_t>(setting.ref_final)};
    encode_eq(body, 0, equipment, database);
    // The Japanese release gets 0x826 and every other region 0x827; import does not look at it.
    const auto code =
        static_cast<std::uint16_t>(kJapaneseCode + (region == Region::ntsc_j ? 0 : 1));
    return close_payload(std::move(body), kSettingVersion, code);
}

}  // namespace trov::game::ps2save
