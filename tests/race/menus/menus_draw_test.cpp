#include <gmock/gmock.h>

#include "core/text/strings.h"
#include "game/results/menu_time.h"
#include "race/menus/overlays/license_result_overlay.h"
#include "race/menus/overlays/time_trial_overlay.h"
#include "race/menus/overlays/vexlin_exam_message.h"
#include "race/menus/pause/pause_menu.h"
#include "race/menus/quick/quick_menu.h"
#include "race/menus/results/results_overlay.h"
#include "race/replay/panel/find_element.h"
#include "tests/race/pictures/canvas.h"
#include "tests/support/log_capture.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

using test::Canvas;
using testing::ElementsAre;
using Result = PauseMenu::Result;
using Choice = QuickMenu::Choice;

constexpr std::uint16_t kUp = 0x1;
constexpr std::uint16_t kDown = 0x2;
constexpr std::uint16_t kConfirm = 0x10;
constexpr std::uint16_t kBack = 0x20;
constexpr SDL_FRect kScreen = {0, 0, test::kWidth, test::kHeight};
/// The 4:3 area in the middle of the screen that the race menus are drawn into.
constexpr SDL_FRect kMenuRect = {160, 0, 960, 720};
constexpr std::uint32_t kFocusAmber = 0xF8A820;
/// The sample pause pages' rows, in page units with y upwards: the top of the first row and the
/// distance from one row to the next.
constexpr float kSampleRowTop = 320;
constexpr float kSampleRowPitch = 38;

class RaceMenus : public testing::Test {
protected:
    void SetUp() override { fonts_.load(test::sample_vfs(), canvas_.renderer()); }

    /// A press: the keys for one tick, then none.
    Result press(PauseMenu& menu, std::uint16_t keys) {
        const Result result = menu.tick(keys);
        menu.tick(0);
        return result;
    }

    Choice settle(QuickMenu& menu, int ticks = 90) {
        Choice last;
        for (int i = 0; i < ticks; ++i) {
            if (Choice choice = menu.tick(0); !choice.item.empty()) {
                last = choice;
            }
        }
        return last;
    }

    Choice press(QuickMenu& menu, std::uint16_t keys) {
        Choice choice = menu.tick(keys);
        if (Choice after = settle(menu, 40); choice.item.empty()) {
            choice = after;
        }
        return choice;
    }

    Canvas canvas_;
    text::GameFonts fonts_;
};

TEST_F(RaceMenus, PauseKeysRowsAndConfirmation) {
    PauseMenu menu;
    ASSERT_TRUE(menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US"));
    menu.open(PauseMenu::Kind::with_retry);
    // The Start press that opened the pause is still held.
    EXPECT_EQ(menu.tick(kConfirm | kDown), Result::none);
    EXPECT_EQ(menu.cursor(), 0);
    menu.tick(0);
    press(menu, kDown);
    EXPECT_EQ(menu.cursor(), 1);
    EXPECT_THAT(menu.take_sounds(), ElementsAre("cursor"));

    EXPECT_EQ(press(menu, kConfirm), Result::none);
    EXPECT_TRUE(menu.confirming());
    EXPECT_EQ(menu.row()[menu.cursor()].name, "cancel");
    EXPECT_EQ(press(menu, kBack), Result::none);
    EXPECT_FALSE(menu.confirming());
    EXPECT_EQ(menu.cursor(), 0);
    EXPECT_EQ(press(menu, kBack), Result::resume);

    menu.retry_enabled = false;
    menu.open(PauseMenu::Kind::with_retry);
    menu.tick(0);
    press(menu, kDown);
    press(menu, kDown);
    EXPECT_EQ(menu.cursor(), 1);  // the disabled retry row below blocks the move
    menu.retry_enabled = true;
    press(menu, kDown);
    EXPECT_EQ(menu.cursor(), 2);
    EXPECT_EQ(press(menu, kConfirm), Result::retry);

    menu.open(PauseMenu::Kind::with_replay);
    menu.tick(0);
    press(menu, kDown);
    EXPECT_EQ(press(menu, kConfirm), Result::exit);
    menu.set_cursor(2);
    EXPECT_EQ(press(menu, kConfirm), Result::replay_options);
}

TEST_F(RaceMenus, PauseRepeatsHeldKeysAndDropsBacklogs) {
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::with_retry);
    menu.tick(0);
    menu.set_cursor(2);
    std::vector<int> moves;
    for (int tick = 0; tick < 40; ++tick) {
        const int before = menu.cursor();
        menu.tick(kUp);
        if (menu.cursor() != before) {
            moves.push_back(tick);
        }
    }
    EXPECT_THAT(moves, ElementsAre(0, 30));

    menu.open(PauseMenu::Kind::plain);
    menu.tick(0);
    menu.set_cursor(1);
    // Half a second runs eight steps at most: back is pressed once and only once.
    EXPECT_EQ(menu.update(kConfirm, 0.5), Result::none);
    EXPECT_TRUE(menu.confirming());
    EXPECT_EQ(menu.update(kConfirm, 1.0 / 60), Result::none);
    EXPECT_TRUE(menu.confirming());
}

/// Frames shorter than a step run none of the pause's steps; a key tapped within one still moves
/// the cursor, on the next step, and a held key that closed the panel above the page waits to be
/// let go.
TEST_F(RaceMenus, PauseLosesNoPressToAFastFrameAndIgnoresTheKeyThatClosedAPanel) {
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::with_retry);
    menu.update(0, 1.0 / 60);
    constexpr double kShortFrame = 1.0 / 240;
    // Each tap lasts one short frame, and two steps pass before the next.
    for (int press = 0; press < 2; ++press) {
        menu.update(kDown, kShortFrame);
        for (int frame = 0; frame < 8; ++frame) {
            menu.update(0, kShortFrame);
        }
    }
    EXPECT_EQ(menu.cursor(), 2) << "both downs reach the retry row";
    EXPECT_EQ(menu.update(kConfirm, kShortFrame), Result::none);
    Result chosen = Result::none;
    for (int frame = 0; frame < 8 && chosen == Result::none; ++frame) {
        chosen = menu.update(0, kShortFrame);
    }
    EXPECT_EQ(chosen, Result::retry);

    menu.block_held_keys();
    EXPECT_EQ(menu.update(kBack, 1.0 / 60), Result::none) << "still held from the panel";
    menu.update(0, 1.0 / 60);
    EXPECT_EQ(menu.update(kBack, 1.0 / 60), Result::resume);
}

TEST_F(RaceMenus, PauseTapsSelectThenChoose) {
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::plain);
    EXPECT_EQ(menu.button_at(5, 5), -1);
    const std::span<const PauseMenu::Button> rows = menu.row();
    // The exit button's middle, on the sample page.
    const float x = 320;
    const float y = kSampleRowTop - kSampleRowPitch - 15;
    ASSERT_EQ(menu.button_at(x, y), 1);
    EXPECT_EQ(menu.tap(x, y), Result::none);
    EXPECT_EQ(menu.cursor(), 1);
    EXPECT_EQ(menu.tap(x, y), Result::none);
    EXPECT_TRUE(menu.confirming());
    EXPECT_THAT(menu.take_sounds(), ElementsAre("cursor", "ok"));
}

TEST_F(RaceMenus, PausePagesAreDrawn) {
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::with_retry);
    menu.set_cursor(1);
    menu.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_pause");
    // The focused "Exit" plate is amber, the others are not.
    const auto row_strip = [](int row) {
        const float unit = kMenuRect.h / 448;
        const float top = 448 - (kSampleRowTop - kSampleRowPitch * static_cast<float>(row)) + 20;
        return SDL_FRect{kMenuRect.x + 230 * unit, top * unit, 180 * unit, 10 * unit};
    };
    EXPECT_GT(canvas_.count_near(row_strip(1), kFocusAmber, 40), 500);
    EXPECT_EQ(canvas_.count_near(row_strip(0), kFocusAmber, 40), 0);

    canvas_.clear();
    menu.tick(0);
    press(menu, kConfirm);
    ASSERT_TRUE(menu.confirming());
    menu.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_pause_confirm");
    // The question takes the first row, and "No, stay" is focused in the third.
    EXPECT_GT(canvas_.count_near(row_strip(2), kFocusAmber, 40), 500);
    EXPECT_EQ(canvas_.count_near(row_strip(1), kFocusAmber, 40), 0);
}

TEST_F(RaceMenus, TheFocusedCaptionStaysDarkWhileItsPlateFades) {
    constexpr std::uint32_t kLightCaption = 0xE8EEF7;
    constexpr std::uint32_t kDarkCaption = 0x101624;
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::plain);
    for (int tick = 0; tick < 15; ++tick) {
        menu.tick(0);  // halfway through the fade
    }
    menu.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_pause_fading");
    const float unit = kMenuRect.h / 448;
    const auto caption = [unit](int row) {
        const float top = 448 - (kSampleRowTop - kSampleRowPitch * static_cast<float>(row)) + 6;
        return SDL_FRect{kMenuRect.x + 280 * unit, top * unit, 80 * unit, 20 * unit};
    };
    EXPECT_GT(canvas_.count_near(caption(0), kDarkCaption, 40), 50) << "the focused Continue";
    EXPECT_EQ(canvas_.count_near(caption(0), kLightCaption, 60), 0);
    EXPECT_GT(canvas_.count_near(caption(1), kLightCaption, 40), 50) << "the plain Exit";
}

TEST_F(RaceMenus, PauseShadeMeetsTheDarkenedSidesWithoutASeam) {
    PauseMenu menu;
    menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "US");
    menu.open(PauseMenu::Kind::plain);
    // The race darkens the screen beside the menu's 4:3 frame by half, then draws the page.
    SDL_Renderer* renderer = canvas_.renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 126);
    const SDL_FRect side = {0, 0, kMenuRect.x, test::kHeight};
    SDL_RenderFillRect(renderer, &side);
    menu.draw(renderer, kMenuRect);
    canvas_.keep("menu_pause_sides");
    const std::vector<std::uint32_t> pixels = canvas_.pixels();
    const auto at = [&](int x, int y) {
        return pixels[static_cast<std::size_t>(y * test::kWidth + x)];
    };
    // Below the card, just outside and just inside the frame's left edge.
    const std::uint32_t outside = at(static_cast<int>(kMenuRect.x) - 8, 690);
    const std::uint32_t inside = at(static_cast<int>(kMenuRect.x) + 8, 690);
    for (const int shift : {0, 8, 16}) {
        const int a = static_cast<int>((outside >> shift) & 0xFF);
        const int b = static_cast<int>((inside >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - b), 2) << "channel at bit " << shift;
    }
}

TEST_F(RaceMenus, QuickMenuChoicesFilterAndDialogs) {
    QuickMenu menu;
    ASSERT_TRUE(
        menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_zv_result1.pmb", "US"));
    EXPECT_EQ(menu.set_name(), "qm_zv_result");
    EXPECT_EQ(menu.page(), "root");
    settle(menu);
    menu.set_items({});
    menu.focus("replay");
    EXPECT_FALSE(menu.item_enabled("replay"));
    EXPECT_TRUE(press(menu, kConfirm).item.empty());
    QuickMenuItems items;
    items.replay = true;
    menu.set_items(items);
    EXPECT_EQ(press(menu, kConfirm), (Choice{"replay", "root", "qm_replay"}));

    menu.focus("exit");
    EXPECT_EQ(menu.link("exit"), "exit_sure");
    EXPECT_EQ(press(menu, kConfirm), (Choice{"exit", "root", "qm_exit"}));
    settle(menu);
    EXPECT_EQ(menu.page(), "exit_sure");
    EXPECT_FALSE(menu.on_root());
    EXPECT_EQ(press(menu, kConfirm), (Choice{"yes", "exit_sure", "qm_exit"}));
    settle(menu);
    EXPECT_TRUE(menu.on_root());

    EXPECT_EQ(press(menu, kBack), (Choice{"exit", "root", "qm_exit"}));
    EXPECT_TRUE(menu.open_page("ghost_dlg"));
    settle(menu);
    EXPECT_EQ(menu.page(), "ghost_dlg");
    EXPECT_FALSE(menu.open_page("no_such_page"));
}

TEST_F(RaceMenus, QuickMenuFallsBackWhenASetIsMissing) {
    const trov::test::LogCapture log;
    QuickMenu menu;
    EXPECT_FALSE(menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_none1.pmb", "US"));
    EXPECT_THAT(log.warnings(), testing::StartsWith("Quick menu qm_none1.pmb: "));
    EXPECT_TRUE(menu.tick(kConfirm).item.empty());
    EXPECT_TRUE(
        menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_arc_result1.pmb", "US"));
}

TEST(QuickMenuColumn, TextsAndNames) {
    auto column = [](std::string name, std::string text) {
        menu::Element element;
        element.name = std::move(name);
        if (!text.empty()) {
            element.text = menu::ElementText{};
            element.text->text = std::move(text);
        }
        int row = -9;
        const int kind = quick_menu_column(element, row);
        return std::pair(kind, row);
    };
    EXPECT_EQ(column("a", "qm_list_car_name3"), std::pair(1, 2));
    EXPECT_EQ(column("a", "qm_list_time1"), std::pair(2, 0));
    EXPECT_EQ(column("a", "qm_pt12"), std::pair(3, 11));
    EXPECT_EQ(column("a", "qm_list_time0").first, 0);
    EXPECT_EQ(column("rank4_name", ""), std::pair(1, 3));
    EXPECT_EQ(column("rank10_time", ""), std::pair(2, 9));
    EXPECT_EQ(column("rank4_car", "").first, 0);
    EXPECT_EQ(column("rank4x", "").first, 0);
}

std::vector<ResultRow> field_rows(int cars, int player) {
    const char* names[] = {"Aurora GT",  "Brisa S",    "Corsa 8", "Delta R",
                           "Eclipse V6", "Furia",      "Gemma T", "Halo RS",
                           "Iris 2000",  "Jade Turbo", "Kestrel", "Lince"};
    std::vector<ResultRow> rows;
    for (int i = 0; i < cars; ++i) {
        ResultRow row{names[i % 12], i == 0 ? " 4'12.345" : strprintf("+0'%02d.250", i),
                      i == player, i == player ? -1 : i, ""};
        rows.push_back(row);
    }
    return rows;
}

TEST_F(RaceMenus, QuickMenuShowsTheResultList) {
    QuickMenu menu;
    ASSERT_TRUE(
        menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_zv_result1.pmb", "US"));
    settle(menu);
    menu.rows = field_rows(10, 7);
    menu.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_quick_result");
    // The player's line, in the sixth place of the list, is drawn in the player's orange.
    EXPECT_GT(canvas_.count_near({700, 300, 420, 300}, 0xFF7400, 30), 50);

    QuickMenu before;
    ASSERT_TRUE(
        before.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_zv_event1.pmb", "US"));
    settle(before);
    before.marker_texts["qm_laps"] = "3 Laps";
    before.rows = field_rows(6, 5);
    canvas_.clear();
    before.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_quick_event");
}

TEST_F(RaceMenus, LicenceMenuLaysItsTestsPageOverTheRoot) {
    QuickMenu menu;
    ASSERT_TRUE(
        menu.load(test::sample_vfs(), canvas_.renderer(), fonts_, "qm_zv_license1.pmb", "US"));
    EXPECT_FALSE(menu.add_page_layout(test::sample_vfs(), canvas_.renderer(), "l9z9999", "US"));
    ASSERT_TRUE(menu.add_page_layout(test::sample_vfs(), canvas_.renderer(), "l0b0001", "US"));
    settle(menu);
    menu.texts["qm_license_name"] = "Licence B-1";
    menu.texts["qm_license_time_gold"] = menu_time_text(52.0);
    menu.texts["qm_license_time_silver"] = menu_time_text(55.5);
    menu.texts["qm_license_time_bronz"] = menu_time_text(61.25);
    menu.draw(canvas_.renderer(), kMenuRect);
    canvas_.keep("menu_quick_license");
    // The gold time is drawn in the page's amber on the card below the preview window.
    EXPECT_GT(canvas_.count_near({440, 490, 180, 60}, 0xFFB020, 40), 30);
    // The race shows the test's preview at the top left, 280 by 210 units from (32, 58) of the
    // frame: nothing of the page is drawn there but the shade over the backdrop.
    const SDL_FRect window = {210, 96, 416, 330};
    EXPECT_EQ(canvas_.count_near(window, 0x24292F, 8), 416 * 330);
}

TEST_F(RaceMenus, ResultPanelShowsThePlayerLast) {
    ResultsOverlay panel;
    ASSERT_TRUE(panel.load(test::sample_vfs(), canvas_.renderer(), "US"));
    const std::vector<ResultRow> rows = field_rows(12, 10);
    std::vector<std::size_t> shown = {3, 2, 1};  // the frame before's, written over
    ResultsOverlay::visible_rows(rows, shown);
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 3, 4, 5, 6, 10));
    std::vector<SDL_FRect> icons;
    panel.draw(canvas_.renderer(), fonts_, rows, {.page = 0, .time_on_page = 12, .delay = 5},
               kMenuRect, &icons);
    canvas_.keep("menu_results");
    ASSERT_EQ(icons.size(), 12u);
    EXPECT_GT(icons[10].w, 0);
    EXPECT_EQ(icons[7].w, 0);
    // Each row's car picture stands on its own bar, clear of the next row's.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const SDL_FRect& upper = icons[shown[i]];
        const SDL_FRect& lower = icons[shown[i + 1]];
        EXPECT_LE(upper.y + upper.h, lower.y + 0.5f)
            << "rows " << shown[i] << " and " << shown[i + 1];
    }
    // The highlighted row is the eighth line, near the panel's bottom.
    EXPECT_GT(canvas_.count_near({kMenuRect.x, 421, kMenuRect.w, 42}, 0xFFC800, 30), 50);
    EXPECT_EQ(canvas_.count_near({kMenuRect.x, 120, kMenuRect.w, 296}, 0xFFC800, 30), 0);

    // Before its delay nothing shows.
    canvas_.clear();
    panel.draw(canvas_.renderer(), fonts_, rows, {.page = 0, .time_on_page = 4, .delay = 5},
               kMenuRect);
    EXPECT_EQ(canvas_.count_near(kScreen, 0xCCCCCC, 10), 0);

    const trov::test::LogCapture log;
    ResultsOverlay missing;
    EXPECT_FALSE(missing.load(test::sample_vfs(), canvas_.renderer(), "XX"));
    EXPECT_THAT(log.warnings(), testing::StartsWith("Results: "));
}

TEST_F(RaceMenus, ResultPanelTitleHidesTheMirrorUnderIt) {
    ResultsOverlay panel;
    ASSERT_TRUE(panel.load(test::sample_vfs(), canvas_.renderer(), "US"));
    const std::vector<ResultRow> rows = field_rows(6, 5);
    // Where the race frame has drawn the player's mirror: 240 by 64 units of the page, 20 below
    // its top, in its middle. The title stands over the mirror's middle from 44 down.
    const float unit = kMenuRect.h / 448;
    const SDL_FRect mirror = {kMenuRect.x + 200 * unit, 20 * unit, 240 * unit, 64 * unit};
    const SDL_FRect under_title = {mirror.x, 48 * unit, mirror.w, 28 * unit};
    const auto drawn_over = [&](std::uint8_t grey) {
        canvas_.clear();
        SDL_SetRenderDrawColor(canvas_.renderer(), grey, grey, grey, 255);
        SDL_RenderFillRect(canvas_.renderer(), &mirror);
        panel.draw(canvas_.renderer(), fonts_, rows, {.page = 0, .time_on_page = 12, .delay = 5},
                   kMenuRect);
        return canvas_.pixels();
    };
    const std::vector<std::uint32_t> over_black = drawn_over(0);
    const std::vector<std::uint32_t> over_white = drawn_over(255);
    canvas_.keep("menu_results_over_mirror");
    int differing = 0;
    for (int y = static_cast<int>(under_title.y); y < under_title.y + under_title.h; ++y) {
        for (int x = static_cast<int>(under_title.x); x < under_title.x + under_title.w; ++x) {
            differing += over_black[y * test::kWidth + x] != over_white[y * test::kWidth + x];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(RaceMenus, ResultOverlaysAreDrawn) {
    TimeTrialOverlay trial;
    trial.draw(canvas_.renderer(), fonts_, 6.0, {.place = 0, .value = 83.456}, kMenuRect);
    canvas_.keep("overlay_time_trial");
    EXPECT_GT(canvas_.count_near({400, 150, 480, 300}, 0xD08018, 20), 300);
    // The lap line hangs from its point, y 266 to 270 of 448, that is 427 to 434 pixels down.
    EXPECT_GT(canvas_.count_near({440, 436, 400, 40}, 0xD08018, 20), 200);
    EXPECT_LT(canvas_.count_near({440, 380, 400, 40}, 0xD08018, 20), 20);

    canvas_.clear();
    LicenseResultOverlay licence;
    licence.draw_dim(canvas_.renderer(), 300, kScreen);
    licence.draw_medal(canvas_.renderer(), fonts_, 300, 0, 52.345, kMenuRect);
    canvas_.keep("overlay_license_gold");
    EXPECT_GT(canvas_.count_near(kScreen, 0xFFD700, 30), 300);

    canvas_.clear();
    licence.draw_fail(canvas_.renderer(), fonts_, 120, "COURSE OUT", 31.5, kMenuRect);
    VexlinExamMessage::draw(canvas_.renderer(), fonts_, VexlinExamMessage::at(100, false),
                            "DISQUALIFIED", {0, 0, test::kWidth, test::kHeight / 2.0f}, true);
    canvas_.keep("overlay_fail_and_exam");
    // The letters' outline leaves the failure's green in their middles.
    EXPECT_GT(canvas_.count_near(kScreen, 0xA0C040, 30), 200);
}

}  // namespace
}  // namespace trov::race
