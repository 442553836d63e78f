/*
 * Ties the panel's cells to page elements by name, and uses that one mapping both for drawing and
 * for finding the cell under a point. `load` has to run before `draw`, which needs a renderer and
 * the page that `split_allowed` selects. Each frame copies a backdrop sorted once per page and
 * appends the cells with tints taken from their state. The draw lists hold pointers into the
 * loaded page, so they are only good while that page stays in place.
 */
#include <algorithm>

#include "core/log/log.h"
#include "core/text/strings.h"
#include "race/replay/panel/find_element.h"
#include "race/replay/panel/replay_options.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

/// The page's elements, by row and column.
constexpr std::array<const char*, 4> kCellNames[ReplayOptions::kRowCount] = {
    {"mode_traditional", "mode_avantgarde", "mode_broadcast", "mode_crs"},
    {"target_manual", "target_top", "target_auto"},
    {"item_easymeter", "item_carname", "item_time"},
    {"item_map", "item_steering", "item_tire", "item_accel"},
    {"sound_bgm", "sound_se"},
    {"screen_single", "screen_h_split"},
};

/// By cell state.
constexpr const char* kColorNames[] = {"color_off", "color_on", "color_disable"};

const char* cell_name(int row, int column, bool vertical) {
    const bool is_split = row == ReplayOptions::kScreenRow && column == 1;
    return is_split && vertical ? "screen_v_split" : kCellNames[row][column];
}

menu::ColorF color_of(const menu::Element* element) {
    if (!element || !element->colors) {
        return menu::kWhite;
    }
    // Only the first colour counts, and its alpha is replaced by 1.
    const menu::Rgba color = element->colors->front();
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1};
}

/// A sawtooth that fades over half a second.
float cursor_pulse(int frames) {
    // The remainder runs from 0 to 30: frame 0 gives 0.36, frame 15 gives 0.288 and frame 30 gives
    // 0.216, then frame 31 jumps back to 0.36.
    return 0.36f * (0.6f + 0.4f * (1 - frames % 31 / 30.0f));
}

std::vector<menu::ElementDraw> backdrop_of(const menu::Page& page) {
    std::vector<menu::ElementDraw> draws;
    for (const menu::Layer& layer : page.layers) {
        if (layer.name != menu::kDefaultLayer) {
            continue;
        }
        for (const menu::Element& element : layer.elements) {
            // The address refers to the page itself, so the result must not outlive it.
            draws.push_back({.element = &element, .depth = element.z});
        }
    }
    menu::sort_by_depth(draws);
    return draws;
}

}  // namespace

bool ReplayOptions::load(const Vfs& vfs, SDL_Renderer* sdl_renderer, text::GameFonts& fonts,
                         const std::string& folder) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const std::string path = strprintf("menu/%s/replay_panel%zu.pmb", folder.c_str(), i + 1);
        try {
            pages_[i] = menu::MenuScene::load(vfs, path);
        } catch (const std::exception& failure) {
            log_message(LogLevel::warning, "Replay options %s: %s", path.c_str(), failure.what());
            // A page that fails is emptied, so none from an earlier load remains, and the other
            // page can still be used.
            pages_[i].reset();
        }
    }
    // A reloaded page sits at the same address inside `pages_`, so the comparison in `draw` would
    // not notice the change and would keep pointers to elements that are gone.
    backdrop_page_ = nullptr;
    renderer_ = std::make_unique<menu::MenuRenderer>(sdl_renderer);
    if (fonts.loaded()) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
    }
    return pages_[0] || pages_[1];
}

template <class Visit>
void ReplayOptions::for_each_cell(bool vertical, Visit&& visit) const {
    for (int cell_row = 0; page() && cell_row < row_count(); ++cell_row) {
        for (int column = 0; column < std::ssize(kCellNames[cell_row]); ++column) {
            const char* name = cell_name(cell_row, column, vertical);
            // Shorter rows are padded with null names. Those are skipped, as are names the page
            // has no element for.
            if (const menu::Element* element = name ? find_element(*page(), name) : nullptr) {
                visit(Cell{cell_row, column, element});
            }
        }
    }
}

bool ReplayOptions::cell_at(float x, float y, bool vertical, int& cell_row,
                            int& cell_column) const {
    bool found = false;
    for_each_cell(vertical, [&](const Cell& candidate) {
        // The visit cannot be cut short, so `found` makes the first hit win where cells overlap.
        // Without a hit the outputs are left untouched.
        if (!found && candidate.element->box().contains(x, y)) {
            cell_row = candidate.row;
            cell_column = candidate.column;
            found = true;
        }
    });
    return found;
}

menu::ColorF ReplayOptions::cell_tint(const Cell& drawn) const {
    const menu::ColorF color =
        color_of(find_element(*page(), kColorNames[cell(drawn.row, drawn.column)]));
    const float pulse = is_cursor(drawn.row, drawn.column) ? cursor_pulse(frames_) : 0;
    // The pulse brightens the cursor's cell and is capped at 1: a channel of 0.8 with a pulse of
    // 0.36 becomes 1, and a white cell shows no pulse.
    const auto raised = [pulse](float channel) { return std::min(channel + pulse, 1.0f); };
    return {raised(color.r), raised(color.g), raised(color.b), 1};
}

void ReplayOptions::draw(const SDL_FRect& rect, bool vertical) {
    if (!page() || !renderer_ || page()->pmb.pages.empty()) {
        return;
    }
    if (renderer_->scene() != &*page()) {
        renderer_->set_scene(&*page());
    }
    if (backdrop_page_ != &*page()) {
        backdrop_ = backdrop_of(page()->pmb.pages.front());
        backdrop_page_ = &*page();
    }
    draws_.assign(backdrop_.begin(), backdrop_.end());
    for_each_cell(vertical, [&](const Cell& drawn) {
        draws_.push_back({.element = drawn.element, .tint = cell_tint(drawn)});
    });
    renderer_->draw_elements(draws_, {}, rect);
}

}  // namespace trov::race
