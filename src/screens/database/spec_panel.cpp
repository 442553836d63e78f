/*
 * Draws the panel's frame, header, tab row and current tab, and keeps the tab and scroll position
 * between frames. Each tab's drawing function takes a top already shifted by the scroll and
 * returns the height of its content. The render method stores that height, and the scroll limits
 * are worked out from it, so they follow the last frame drawn. Clickable areas are added to the
 * shared hit list in the same pass as the drawing, from the same coordinates.
 */
#include "screens/database/spec_panel.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/cars/dealer.h"
#include "game/career/zv_mode.h"
#include "game/state/career_texts.h"
#include "screens/database/car_list.h"
#include "screens/database/database_text.h"
#include "screens/pickers/car/car_turntable.h"
#include "screens/pickers/picker_car.h"

namespace trov {
namespace {
constexpr float kLeft = 246;
constexpr float kContentTop = 124;
constexpr float kContentHeight = 216;
constexpr std::array<const char*, SpecPanel::kTabs> kTabNames = {"Specifications", "Power & torque",
                                                                 "Tune shop parts", "Events"};

std::string price_text(const game::ZvMode& mode, const std::string& label) {
    // The flag is tested before the price is asked for, so a car marked as not sold never shows a
    // figure.
    if ((mode.dealer.car_flags(label) & game::car_flag::kNotSold) != 0) {
        return "Not for sale";
    }
    return game::format_credits(mode.dealer.car_price(label)) + " Cr";
}

}  // namespace

void SpecPanel::set_tab(int tab) {
    tab_ = tab;
    detail_scroll_ = 0;
}

void SpecPanel::step_tab(int step) {
    // The remainder of a negative number is negative in C++, hence the second round: from tab 0 a
    // step of -1 gives -1, then 3, the last tab.
    set_tab(((tab_ + step) % kTabs + kTabs) % kTabs);
}

float SpecPanel::max_scroll() const {
    // Never below 0, which std::clamp needs for its upper bound; content shorter than the box, or
    // not drawn yet, cannot scroll.
    return std::max(detail_height_ - kContentHeight, 0.0f);
}

void SpecPanel::scroll_by(float units) {
    detail_scroll_ = std::clamp(detail_scroll_ + units, 0.0f, max_scroll());
}

void SpecPanel::drag_to(float dy) {
    // Here dy is the whole movement since begin_drag, not the change since the last call. Starting
    // at 10, a dy of -30 gives 40, if the content is long enough.
    detail_scroll_ = std::clamp(drag_scroll_ - dy, 0.0f, max_scroll());
}

void SpecPanel::render(Ui& ui, PanelSources& sources, const PanelCar& shown) {
    const float w = ui.width;
    ui.fill_round(242, 24, w - 246, 316, 4, colors::kPanel);
    if (sources.detail_focus) {
        ui.frame_round(242, 24, w - 246, 316, 4, 1, colors::kOutline);
    }
    const data::CarSummary summary = sources.database.summarize(shown.car);
    render_header(ui, sources, shown, summary);
    render_tabs(ui, sources);
    sources.hits.add({242, kContentTop, w - 246, kContentHeight}, panel_hit);
    // The clip ends at 338, two units above the panel's lower edge at 340, so scrolled content
    // stays off the border.
    const SDL_Rect clip{242, static_cast<int>(kContentTop), static_cast<int>(w - 246), 214};
    SDL_SetRenderClipRect(ui.renderer, &clip);
    const float height = render_content(ui, sources, shown, summary, 126 - detail_scroll_);
    // Without this reset, everything drawn afterwards would be cut to the content box.
    SDL_SetRenderClipRect(ui.renderer, nullptr);
    detail_height_ = height;
    if (height > kContentHeight) {
        ui.scrollbar({242, kContentTop, w - 244, kContentHeight}, height, detail_scroll_);
    }
}

void SpecPanel::render_header(Ui& ui, PanelSources& sources, const PanelCar& shown,
                              const data::CarSummary& summary) {
    const float w = ui.width;
    const PickerCar car{.id = shown.car.label, .name = shown.name, .model = summary.model};
    const bool drawn = sources.turntable.draw(sources.app, {w - 108, 26, 100, 50}, sources.database,
                                              car, 0, sources.art);
    // With the 3D view drawn, text ends at w - 116, 8 units left of it; otherwise it may run to w
    // - 8.
    const float room = drawn ? w - 362 : w - 254;
    ui.text(kLeft, 30, cut_to_width(shown.name, room), colors::kAccent);
    std::string maker = shown.maker;
    if (summary.year != 0) {
        maker += strprintf("  %u", static_cast<unsigned>(summary.year));
    }
    ui.text(kLeft, 44, cut_to_width(maker, room), colors::kDim);
    const std::string figures =
        strprintf("%u PS   %u kg   %s   ", static_cast<unsigned>(summary.power_ps),
                  static_cast<unsigned>(summary.weight_kg), summary.drive.c_str()) +
        price_text(sources.mode, shown.car.label);
    ui.text(kLeft, 58, cut_to_width(figures, room), colors::kText);
}

void SpecPanel::render_tabs(Ui& ui, PanelSources& sources) {
    const float h = sources.phone ? 20 : 15;
    // Measured up from the content, so taller phone tabs grow upwards: y is 105 normally and 100
    // on a phone.
    const float y = kContentTop - h - 4;
    float x = kLeft;
    for (int i = 0; i < kTabs; ++i) {
        const float width =
            ui.tab(x, y, h, kTabNames[static_cast<std::size_t>(i)], i == tab_, false);
        sources.hits.add({x, y, width, h}, tab_hit, i);
        x += width + 4;
    }
}

float SpecPanel::render_content(Ui& ui, PanelSources& sources, const PanelCar& shown,
                                const data::CarSummary& summary, float top) {
    switch (tab_) {
    case 0:
        return render_specs(ui, sources, shown, summary, top);
    case 1:
        return render_curve(ui, sources, shown.car, top);
    case 2:
        return render_parts(ui, sources, shown.car, top);
    default:
        return render_events(ui, sources, shown.car, top);
    }
}

}  // namespace trov
