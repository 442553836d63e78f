#include "core/text/strings.h"
#include "sample/disc/content.h"
#include "sample/hud/hud_pictures.h"
#include "sample/menu/menu_set_writer.h"
#include "sample/menu/theme.h"

// The race's own menu pages: the pause pages and the result panel. The records panel shows the
// records page of the menus.

namespace trov::sample {
namespace {

using menu::Rgba;

// The card ends above the lower part of the frame, where the race puts the now-playing box over
// a paused race.
constexpr Box kCard = {190, 200, 260, 176};
constexpr float kButtonX = 220;
constexpr float kButtonW = 200;
constexpr float kButtonH = 30;
constexpr float kFirstButtonY = 290;
constexpr float kButtonPitch = 38;

struct PauseButton {
    const char* name;
    const char* caption;
    int row;
};

Box button_box(int row) {
    return {kButtonX, kFirstButtonY - row * kButtonPitch, kButtonW, kButtonH};
}

void add_button(Layout& layout, menu::Layer& layer, const PauseButton& button) {
    const std::string name = std::string("m_") + button.name;
    layer.elements.push_back(
        theme::plate(layout, name, button_box(button.row), button.caption, false));
    layer.elements.push_back(
        theme::plate(layout, name + "_sel", button_box(button.row), button.caption, true));
}

Layout pause_page(const char* name, const std::vector<PauseButton>& buttons) {
    Layout layout;
    menu::Page& page = layout.add_page(name);
    menu::Layer& layer = layer_of(page);
    // As dark as the race makes the screen beside the page, so a wide screen shows no seam.
    const Rgba shade = {0, 0, 0, 126};
    layer.elements.push_back(fill("bg1", menu::kWholeCanvas, shade, shade, theme::kBackdropDepth));
    layer.elements.push_back(layout.picture(
        "bg", kCard, titled_card(static_cast<int>(kCard.w), static_cast<int>(kCard.h), U"PAUSED"),
        theme::kPanelDepth));
    layer.elements.push_back(
        label("exit_message", {kCard.x, kFirstButtonY, kCard.w, kButtonH}, "Leave the race?",
              {theme::kBodyFont, theme::kAccent, Align::centre}, theme::kLabelDepth));
    for (const PauseButton& button : buttons) {
        add_button(layout, layer, button);
    }
    // The confirmation asks its question on the first row and answers on the next two.
    add_button(layout, layer, {"ok", "Yes, leave", 1});
    add_button(layout, layer, {"cancel", "No, stay", 2});
    return layout;
}

void add_pause_pages(DiscContent& disc) {
    add_layout(disc, "pause1",
               pause_page("pause1", {{"continue", "Continue", 0}, {"exit", "Exit", 1}}));
    add_layout(
        disc, "pause3",
        pause_page("pause3",
                   {{"continue", "Continue", 0}, {"exit", "Exit", 1}, {"retry", "Retry", 2}}));
    add_layout(disc, "pause2",
               pause_page("pause2", {{"continue", "Continue", 0},
                                     {"exit", "Exit", 1},
                                     {"replay", "Replay options", 2}}));
}

constexpr float kPanelX = 20;
constexpr float kPanelW = 600;
// The race stacks the rows under the title from 44 units down. The six cars of the disc's own races
// then end above the meters that the HUD keeps in the lower right corner.
constexpr float kTitleH = 36;
constexpr float kRowH = 26;

/// Opaque: the race draws the player's mirror where the title stands, and the title hides it.
Element title_bar(const char* name, const char* caption) {
    const Rgba top = {28, 44, 76, 255};
    const Rgba bottom = {12, 20, 38, 255};
    return with_text(fill(name, {kPanelX, 0, kPanelW, kTitleH}, top, bottom, theme::kPanelDepth),
                     std::string("   ") + caption, {theme::kTitleFont, theme::kAccent});
}

Layout result_page() {
    Layout layout;
    menu::Page& page = layout.add_page("result");
    menu::Layer& layer = layer_of(page);
    layer.elements.push_back(title_bar("b_title_result", "RESULT"));
    layer.elements.push_back(title_bar("b_title_point", "POINTS"));
    layer.elements.push_back(title_bar("b_title_total_point", "STANDINGS"));
    const Rgba bar_top = {16, 24, 42, 215};
    const Rgba bar_bottom = {8, 12, 24, 215};
    layer.elements.push_back(
        fill("b_bar", {kPanelX, 0, kPanelW, kRowH}, bar_top, bar_bottom, theme::kPanelDepth));
    const Rgba rule = {0, 0, 0, 200};
    layer.elements.push_back(
        fill("z_8_black1", {kPanelX, 0, kPanelW, 1}, rule, rule, theme::kLabelDepth));
    const Rgba amber = theme::kAccent;
    layer.elements.push_back(
        fill("b_term", {kPanelX, 0, kPanelW, 6}, amber, amber.with_alpha(120), theme::kPanelDepth));
    layer.elements.push_back(
        fill("z8_black8", {kPanelX, 0, kPanelW, 1}, rule, rule, theme::kLabelDepth));
    const Rgba white = {240, 240, 240, 255};
    layer.elements.push_back(
        fill("z9_timer", {kPanelX + kPanelW - 48, 0, 40, 3}, white, white, theme::kLabelDepth));
    return layout;
}

const Registration kRacePages("race pages", [](DiscContent& disc) {
    add_pause_pages(disc);
    add_layout(disc, "result1", result_page());
});

}  // namespace
}  // namespace trov::sample
