#pragma once

#include <SDL3/SDL_rect.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/ui/input/hit_list.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/ui.h"

namespace trov {

struct FooterAction {
    std::string label;
    int id = 0;
};

/// Replaces the look of one arrow of `value_arrows`.
struct ValueArrowStyle {
    Color fill;
    Color outline;
    Color hover_fill;
    Color hover_outline;
    const char* label = "";
};

/// A footer with the hint at the left and buttons at the right. Each button becomes a hit with
/// `hit_id` and its action's id as the value.
void footer_actions(Ui& ui, std::string_view hint, const std::vector<FooterAction>& actions,
                    HitList& hits, int hit_id, const PointerInput& input);

/// A text between a "<" and a ">" button, which become hits with their id and `value`.
void value_arrows(Ui& ui, const UiRect& rect, std::string_view text, Color color, HitList& hits,
                  int left_id, int right_id, int value, const PointerInput& input, float indent = 0,
                  const ValueArrowStyle* left_style = nullptr,
                  const ValueArrowStyle* right_style = nullptr);

void draw_paint_chip(Ui& ui, float x, float y, float w, float h, Color rgb, bool selected);

/// Maps a canvas point into the disc menus' space: 640 by 448, y upwards, shown as a centred 4:3
/// area. False for a point outside that area.
bool ui_to_menu(const Ui& ui, SDL_FPoint point, float& mx, float& my);

}  // namespace trov
