#pragma once

#include <string>
#include <vector>

#include "menu/pages/element_draw.h"

// How the career's widget drawings are placed: over the widget, over one of the page's items
// (faded with its layer, dimmed off the focus, clipped to its window), or centred on a point of
// the widget's middle line. Each takes the picture from the page's hidden elements by name and
// draws nothing for a name the page lacks. Main thread only.

namespace trov::menu::flow {
class MenuController;
}

namespace trov::game::zv_menu {

/// "mark_1".."mark_6" for the best place the player took in the event; empty for none.
std::string mark_name(const std::string& code);

struct WidgetPlace {
    const menu::flow::MenuController& controller;
    const menu::Element& widget;
    std::vector<menu::ElementDraw>& draws;

    const menu::Element* hidden(const std::string& name) const;
    void in_widget(const std::string& name) const;
    void over_item(const std::string& name, int item) const;
    void centred(const std::string& name, float x, float depth) const;
    /// "mark_1".."mark_6" for the best place of the event, centred at x.
    void place_mark(const std::string& code, float x) const;
    float centre_y() const { return widget.y + widget.h / 2; }
    float centre_x() const { return widget.x + widget.w / 2; }
};

}  // namespace trov::game::zv_menu
