/*
 * Chooses the tune and the background movie for a menu page from the control's and the page's
 * names, keeping no state of its own. For music, the control picks a starting value, the page's
 * place may replace it, and a prize page has the last word. Movies come from two separate lookups:
 * one answers with an empty string for a page it does not know, the other hands back the movie it
 * was given.
 */
#include "menu/flow/page_media/page_music.h"

#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"

namespace trov::menu::flow {
namespace {

// Compares whole names, unlike the `starts_with` tests below, which also accept longer page names
// that begin with the constant.
bool is_any(std::string_view page, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (page == name) {
            return true;
        }
    }
    return false;
}

/// The career's places, the arcade and the title.
std::string place_music(std::string_view page, std::string music) {
    if (page.starts_with(page::kDealers) || page == page::kDriveNewCarSure) {
        music = "dealer01";
    } else if (page.starts_with(page::kAccessoryShops) || page == page::kFitWheelsSure) {
        music = "wash01";
    }
    if (page.starts_with(page::kHome)) {
        music = "home01";
    }
    // Returns at once, so no later group can replace the licence tune. The groups above only set
    // `music` and can still be overridden.
    if (page.starts_with(page::kLicences)) {
        return "license01";
    }
    if (page.starts_with(page::kSeries) || page == page::kRaceInfo) {
        music = "gorace01";
    } else if (page == page::kReplayTheater) {
        music = "bgm:26";
    } else if (page.starts_with(page::kTuneShops)) {
        music = "tune01";
    } else if (page == page::kSiteMap) {
        music = "zvmenu01";
    } else if (page.starts_with(page::kMachineTests)) {
        music = "machtest01";
    } else if (page.starts_with(page::kArcade)) {
        music = "arcade01";
    } else if (page == page::kTitle) {
        // Clears even a starting value of `kKeepMusic`, so the title is silent instead of carrying
        // on the previous tune.
        music.clear();
    }
    return music;
}

/// Prizes and their fanfares, in every control.
std::string prize_music(std::string_view page, std::string music) {
    if (page == page::kTrophyGet) {
        return "bgm:24";
    }
    if (page == page::kLicenceGet) {
        return "bgm:33";
    }
    if (page == page::kCarGet) {
        return "bgm:25:once";
    }
    if (is_any(page, {page::kArcadePrize, page::kCareerPrize, page::kConsolationPrize})) {
        return "bgm:23";
    }
    return music;
}

}  // namespace

std::string page_music(std::string_view control, std::string_view page) {
    if (control == "option") {
        return {};
    }
    if (control == "vexlin" &&
        is_any(page, {page::kPushStart, page::kCredit, page::kArcadeTheater})) {
        return {};
    }
    // A page that matches no group gets this value back: under "zv_mode" it falls silent, under
    // the other controls that reach this line the current tune plays on.
    std::string music = control == "zv_mode" ? std::string() : std::string(kKeepMusic);
    return prize_music(page, place_music(page, std::move(music)));
}

std::string page_movie(std::string_view control, std::string_view page) {
    if (control == "zv_mode") {
        return is_any(page, {page::kTitle, page::kReplayTheater}) ? "stream/title_full.pss" : "";
    }
    if (control != "arcade") {
        return {};
    }
    if (page == page::kArcadeTop) {
        return "stream/arcade_menu_full.pss";
    }
    if (page == page::kLevel) {
        return "stream/level_menu_full.pss";
    }
    if (is_any(page, {page::kSelectCar, page::kSelectCar2p, page::kSelectCar2p2})) {
        return "stream/menu_bg2.pss";
    }
    return {};
}

std::string vexlin_movie(std::string_view page, const std::string& current) {
    if (is_any(page, {page::kPushStart, page::kArcadeTop, page::kLevel})) {
        return "stream/arcade_menu_zvc.pss";
    }
    if (is_any(page, {page::kSelectCategory, page::kSelectCategory2})) {
        return "stream/category_zvc.pss";
    }
    if (is_any(page, {page::kSelectCar, page::kSelectCar2p, page::kSelectCar2p2})) {
        return "stream/car_zvc.pss";
    }
    if (page == page::kStatus) {
        return "stream/status_zvc.pss";
    }
    // Without this case the course page would fall through to the last return and keep `current`
    // playing.
    if (page == page::kSelectCourse) {
        return {};
    }
    return current;
}

}  // namespace trov::menu::flow
