/*
 * Checks the choice of background music and movie from the name of the menu set and the name of
 * the page.
 */
#include <gmock/gmock.h>

#include "menu/flow/page_media/page_music.h"

namespace trov::menu::flow {
namespace {

TEST(PageMusic, FollowsThePageNames) {
    // The set counts as well as the page: "car_get" plays bgm:25 once in "setting" but not in
    // "option". An unlisted arcade page such as "xyz" gives kKeepMusic. The field is a
    // std::string, so the comparison is by text.
    const struct {
        const char* control;
        const char* page;
        std::string music;
    } cases[] = {
        {"zv_mode", "root", ""},
        {"arcade", "xyz", std::string(kKeepMusic)},
        {"arcade", "ar/top", "arcade01"},
        {"zv_mode", "lc/r/x", "license01"},
        {"zv_mode", "r/a/b", "gorace01"},
        {"zv_mode", "hm/hm", "home01"},
        {"zv_mode", "cd/dealer", "dealer01"},
        {"zv_mode", "00cmn/ws_fit_sure", "wash01"},
        {"zv_mode", "replay_theater", "bgm:26"},
        {"setting", "car_get", "bgm:25:once"},
        {"zv_mode", "trophy_get", "bgm:24"},
        {"option", "car_get", ""},
        {"vexlin", "ar/credit", ""},
        {"vexlin", "ar/level", "arcade01"},
    };
    for (const auto& [control, page, music] : cases) {
        EXPECT_EQ(page_music(control, page), music) << control << " " << page;
    }
}

TEST(PageMusic, BackgroundMovies) {
    EXPECT_EQ(page_movie("zv_mode", "replay_theater"), "stream/title_full.pss");
    EXPECT_EQ(page_movie("zv_mode", "map"), "");
    EXPECT_EQ(page_movie("arcade", "ar/select_car_2p"), "stream/menu_bg2.pss");
    EXPECT_EQ(page_movie("option", "option"), "");
    EXPECT_EQ(vexlin_movie("ar/select_category2", ""), "stream/category_zvc.pss");
    EXPECT_EQ(vexlin_movie("ar/select_course", "x.pss"), "");
    // The second argument is a movie offered by the caller: "ar/podrace" returns it, while
    // "ar/select_course" does not.
    EXPECT_EQ(vexlin_movie("ar/podrace", "x.pss"), "x.pss");
}

}  // namespace
}  // namespace trov::menu::flow
