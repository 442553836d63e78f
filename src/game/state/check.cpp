#include "game/state/check.h"

#include <array>

namespace trov::game {
namespace {

constexpr std::array<const char*, 15> kMessages = {
    "",
    "00cmn/not_for_buy",
    "00cmn/no_money",
    "00cmn/max_car",
    "00cmn/not_for_sell",
    "00cmn/ride_car",
    "00cmn/not_for_change_wheel",
    "ts/already_you_have",
    "ts/already_you_have_all_tires",
    "ts/not_exist",
    "hm/need_dirt_tire",
    "lc/no_license",
    "lc/no_last_exam",
    "00cmn/license_violation",
    "00cmn/regulation_violation",
};

}  // namespace

const char* check_name(Check check) {
    const auto value = static_cast<std::uint32_t>(check);
    return value < kMessages.size() ? kMessages[value] : "?";
}

}  // namespace trov::game
