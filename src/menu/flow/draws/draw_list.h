#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "menu/pages/element_draw.h"

namespace trov {
struct IniDocument;
}

namespace trov::menu::flow {

class ArcadeFlow;
class MemoryCard;
class MenuController;
class MenuSet;
class OptionsFlow;
class TwoPlayerSetup;
class VexlinFlow;

/// Builds a frame's draws: the controller's own, edited and extended for what the disc's pages
/// cannot show by themselves. Handed the open page and the modes that draw over it, which it only
/// reads; lives for one call. Main thread only.
class DrawList {
public:
    /// Text width in canvas units; may be empty.
    using MeasureText = std::function<float(const std::string& font, const std::string& text)>;

    /// What the draws read.
    struct Sources {
        const MenuController* controller = nullptr;  ///< Null while no page shows.
        const MenuSet* set = nullptr;                ///< The open control's.
        const std::string& control;
        std::uint16_t pad = 0;  ///< This tick's menu pad bits.
        bool vexlin = false;    ///< The disc holds the Vexlin edition.
        bool career_active = false;
        const IniDocument* settings = nullptr;  ///< The configuration; may be null.
        const MeasureText& measure_text;
        const OptionsFlow& options;
        const MemoryCard& memory_card;
        const ArcadeFlow& arcade;
        const TwoPlayerSetup& two_player;
        const VexlinFlow& vexlin_flow;
    };

    explicit DrawList(const Sources& sources) : sources_(sources) {}

    std::vector<ElementDraw> build() const;

private:
    std::vector<ElementDraw> page_draws() const;
    void lay_out_name_entry(std::vector<ElementDraw>& list) const;
    void drop_option_graphics(std::vector<ElementDraw>& list) const;
    void hidden_difficulty(std::vector<ElementDraw>& list) const;
    void career_additions(std::vector<ElementDraw>& list) const;
    void carousel(std::vector<ElementDraw>& list) const;
    void expert_line(std::vector<ElementDraw>& list) const;
    void text_cursor(std::vector<ElementDraw>& list) const;

    const Sources& sources_;
};

}  // namespace trov::menu::flow
