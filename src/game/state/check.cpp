/*
 * Maps the result of a career check to its menu message through a table indexed by the enum's
 * number.
 */
#include "game/state/check.h"
#include "menu/files/career_page_names.h"

#include <array>

namespace trov::game {
namespace {

// Position equals the Check value, so rows must follow the enum's order.
constexpr std::array<const char*, 15> kMessages = {
    "",
    menu::page::kNotForSale,
    menu::page::kNoMoney,
    menu::page::kGarageFull,
    menu::page::kNotForSelling,
    menu::page::kNoCarDriven,
    menu::page::kWheelsFixed,
    menu::page::kPartOwned,
    menu::page::kAllTyresOwned,
    menu::page::kNoSuchPart,
    menu::page::kNeedDirtTyres,
    menu::page::kNoLicence,
    menu::page::kEarlierTestsFirst,
    menu::page::kLicenceTooLow,
    menu::page::kCarNotAdmitted,
};

}  // namespace

const char* check_name(Check check) {
    // The unsigned cast turns negative values into huge ones, so one comparison rejects both ends.
    const auto value = static_cast<std::uint32_t>(check);
    return value < kMessages.size() ? kMessages[value] : "?";
}

}  // namespace trov::game
