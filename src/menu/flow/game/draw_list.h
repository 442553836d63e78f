#pragma once

#include <vector>

#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

class GameFlow;

/// Builds a frame's draws: the controller's own, edited and extended for what the disc's pages
/// cannot show by themselves. It only reads the flow, and lives for one call.
class DrawList {
public:
    explicit DrawList(const GameFlow& flow) : flow_(flow) {}

    std::vector<ElementDraw> build() const;

private:
    std::vector<ElementDraw> page_draws() const;
    bool memory_card(std::vector<ElementDraw>& list) const;
    void lay_out_name_entry(std::vector<ElementDraw>& list) const;
    void drop_option_graphics(std::vector<ElementDraw>& list) const;
    void hidden_difficulty(std::vector<ElementDraw>& list) const;
    void career_additions(std::vector<ElementDraw>& list) const;
    void carousel(std::vector<ElementDraw>& list) const;
    void expert_line(std::vector<ElementDraw>& list) const;
    void text_cursor(std::vector<ElementDraw>& list) const;

    const GameFlow& flow_;
};

}  // namespace trov::menu::flow
