#pragma once

#include <array>

// The names of the career's menu pages that the engine asks for by name, as the disc's menu sets
// store them. A name that ends in a slash or an underscore is a family of pages: those whose names
// begin with it. The disc's own spelling stands, slips and all ("adjast", "reguration"), since the
// sets are looked up by it. The sample disc writes its pages under the same names.

namespace trov::menu::page {

// The career's families of pages, and the pages that the flow names.
inline constexpr const char* kSeries = "r/";  ///< A league's series and their races.
inline constexpr const char* kLicences = "lc/";
inline constexpr const char* kLicenceTests = "lc/lc_";  ///< A licence's tests, by its letter.
inline constexpr const char* kDealers = "cd/";
inline constexpr const char* kHome = "hm/";
inline constexpr const char* kHomePage = "hm/hm";
inline constexpr const char* kGarageTrade = "hm/hm_gr_trade";
inline constexpr const char* kTuneShops = "ts/";
inline constexpr const char* kMachineTests = "mt/";
inline constexpr const char* kAccessoryShops = "at/";

// The places of the map.
inline constexpr const char* kLeagues = "r/r";
inline constexpr const char* kMachineTestTrack = "mt/mt";
inline constexpr const char* kDealerCountries = "cd/cd";
inline constexpr const char* kDealerRegions = "cd/cd_";      ///< A country's makers, by its code.
inline constexpr const char* kEnglishDealers = "cd/cd_eng";  ///< The English makers.

// The custom events that mods add, as a league of their own.
inline constexpr const char* kCustomLeague = "r/custom/custom";
inline constexpr const char* kCustomSeries = "r/custom/";  ///< An event's series, by its id.

// The garage.
inline constexpr const char* kGarageCars = "hm/hm_gr";            ///< The player's own cars.
inline constexpr const char* kGarageCarPanel = "hm/hm_gr_panel";  ///< Beside the own cars.
inline constexpr const char* kGarageTradePanel = "hm/hm_gr_panel_trade";  ///< Beside a guest's.
inline constexpr const char* kGarageCar = "hm/hm_car";  ///< One own car; also the family of both.
inline constexpr const char* kTradeCar = "hm/hm_car_trade";     ///< One car of a guest's garage.
inline constexpr const char* kBuyCopySure = "hm/hm_buy_sure";   ///< Buy a copy of a guest's car?
inline constexpr const char* kSellCarSure = "hm/hm_sell_sure";  ///< Sell an own car?
inline constexpr const char* kGarageWheels = "hm/hm_wheel";     ///< The wheels an own car can fit.
inline constexpr const char* kFreeRun = "hm/hm_fr";

// The shops.
inline constexpr const char* kAccessoryShop = "at/at";
inline constexpr const char* kWheelShop = "at/ws/ws";
inline constexpr const char* kWheelBrands = "at/ws/ws_";         ///< A brand's wheels, by its name.
inline constexpr const char* kModWheelBrands = "at/ws/ws_mod_";  ///< A mod's wheel brand.
inline constexpr const char* kTuneShop = "ts/ts";
/// The tune shop's counter whose second and third items need the first and second turbine kit.
inline constexpr const char* kTurbineCounter = "ts/ts_ot";
/// Every counter of the tune shop, under the disc's two-letter codes.
inline constexpr std::array<const char*, 6> kTuneShopCounters = {
    "ts/ts_bs", "ts/ts_dr", "ts/ts_eg", kTurbineCounter, "ts/ts_tr", "ts/ts_tb"};
inline constexpr const char* kBuyPartSure = "ts/ts_buy_sure";          ///< The family, by the part.
inline constexpr const char* kBuyAllTyresSure = "ts/ts_buy_sure_all";  ///< Its family for tyres.

// The car settings, a menu set of their own.
inline constexpr const char* kSettingsRoot = "root";  ///< The first page.
/// The first page for a Vexlin car that is not one of the edition's normal cars.
inline constexpr const char* kCustomSettings = "custom";
inline constexpr const char* kSettings = "set/";               ///< Every page of settings.
inline constexpr const char* kSettingSliders = "set/adjast_";  ///< Every page of sliders.
inline constexpr const char* kSuspensionSliders = "set/adjast_sus";
inline constexpr const char* kBrakeSliders = "set/adjast_brk";
inline constexpr const char* kDriveSliders = "set/adjast_drv";
inline constexpr const char* kOtherSliders = "set/adjast_oth";
inline constexpr const char* kGearSliders = "set/adjast_gear";
inline constexpr const char* kTyreSliders = "set/adjast_tir";
inline constexpr const char* kParts = "change_parts";  ///< The parts a car can change.
inline constexpr const char* kPartsSetting = "parts_setting";
inline constexpr const char* kPartChanges = "chg/";  ///< Every page that changes a part.
inline constexpr const char* kChangeFrontTyres = "chg/change_tir_front";
inline constexpr const char* kChangeRearTyres = "chg/change_tir_rear";

// The dialogs that answer a choice the career refuses or asks about.
inline constexpr const char* kNotForSale = "00cmn/not_for_buy";
inline constexpr const char* kNoMoney = "00cmn/no_money";
inline constexpr const char* kGarageFull = "00cmn/max_car";
inline constexpr const char* kNotForSelling = "00cmn/not_for_sell";
inline constexpr const char* kNoCarDriven = "00cmn/ride_car";
inline constexpr const char* kWheelsFixed = "00cmn/not_for_change_wheel";
inline constexpr const char* kWheelsOwned = "00cmn/already_you_have";
inline constexpr const char* kLicenceTooLow = "00cmn/license_violation";
inline constexpr const char* kCarNotAdmitted = "00cmn/regulation_violation";
inline constexpr const char* kPartOwned = "ts/already_you_have";
inline constexpr const char* kAllTyresOwned = "ts/already_you_have_all_tires";
inline constexpr const char* kNoSuchPart = "ts/not_exist";
inline constexpr const char* kNeedDirtTyres = "hm/need_dirt_tire";
inline constexpr const char* kNoLicence = "lc/no_license";
inline constexpr const char* kNoLicenceFor = "lc/no_license_";  ///< By the licence's letter.
inline constexpr const char* kEarlierTestsFirst = "lc/no_last_exam";
inline constexpr const char* kNoGearsToSet = "your_car_is_CVT";
inline constexpr const char* kDirtTyresOnly = "dirt_tire_only";
inline constexpr const char* kCannotChange = "not_to_change";
inline constexpr const char* kBuyCarSure = "00cmn/cd_buy_sure";
inline constexpr const char* kCarBought = "00cmn/cd_bought";
inline constexpr const char* kDriveNewCarSure = "00cmn/cd_ride_sure";
inline constexpr const char* kBuyWheelsSure = "00cmn/ws_buy_sure";
inline constexpr const char* kFitWheelsSure = "00cmn/ws_fit_sure";

// Pages that several places open.
inline constexpr const char* kAdmittedCars = "00cmn/car_reguration";  ///< An event's cars.
inline constexpr const char* kRaceInfo = "00cmn/race_info";
inline constexpr const char* kCareerStatus = "00cmn/status";
inline constexpr const char* kFreeRunRecords = "records_free_tt";  ///< Of the records' set.

// The presentations after a race: each is a menu set of one page, both of this name.
inline constexpr const char* kCarGet = "car_get";        ///< A prize car.
inline constexpr const char* kNoCarGet = "not_car_get";  ///< A prize car with a full garage.
inline constexpr const char* kTrophyGet = "trophy_get";  ///< A championship's trophy.
/// A championship that ended with its title another's: where the player finished on points.
inline constexpr const char* kChampionshipOver = "championship_over";
inline constexpr const char* kLicenceGet = "license_get";  ///< A licence passed.
inline constexpr const char* kConsolationPrize = "consolation_prize";
inline constexpr const char* kCareerPrize = "zvmode_mini";  ///< A career race's prize money.
inline constexpr const char* kArcadePrize = "arcade_mini";  ///< An arcade race's trophy.
inline constexpr const char* kVexlinCarGet = "vexlin_car_get";
inline constexpr const char* kVexlinMovieA = "vexlin_moviea";    ///< The first movie opened.
inline constexpr const char* kVexlinAce = "vexlin_ace";          ///< The second movie opened.
inline constexpr const char* kVexlinPod = "vexlin_pod";          ///< The pod race opened.
inline constexpr const char* kVexlinBillion = "vexlin_billion";  ///< The money transfer opened.

}  // namespace trov::menu::page
