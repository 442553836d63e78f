#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/flow/menu_set.h"
#include "menu/flow/panels/page_draws.h"
#include "menu/flow/panels/theater_backend.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The replay theater of the disc's menus: a grid of replays, the focused one's details, and
/// deleting one after a question. The theater's back end lists and deletes the files; the flow
/// plays the chosen entry. Main thread only.
class TheaterPage {
public:
    enum class Mode {
        replays = 0,
        demonstrations = 1,
        tracks = 2,
    };

    static constexpr int kColumns = 8;
    static constexpr int kVisibleRows = 3;
    static constexpr int kSlots = 32;  ///< A fourth row is cut at the view's edge.

    /// `tick`'s answers.
    static constexpr int kOpen = 1;
    static constexpr int kLeft = -1;

    using Sounds = std::vector<std::string>;

    Mode mode = Mode::replays;
    std::vector<TheaterEntry> entries;
    int cursor = 0;
    int scroll = 0;  ///< The first row shown, in rows of eight.
    bool confirming = false;
    bool confirm_cancel = false;
    int frames = 0;  ///< The cursor pulses with it.
    DirectionRepeat keys;

    void open(Mode page_mode, std::vector<TheaterEntry> listed, int focus);

    /// One frame of input: kOpen when the focused entry is to be played, kLeft when the player
    /// leaves, else 0.
    int tick(std::uint16_t pad, Sounds& sounds);

    /// Adds the grid, the details and, from `dialog`, the question.
    void draw(const MenuSet::PageRef& page, const MenuSet::PageRef& dialog,
              std::vector<ElementDraw>& list) const;

    /// Null for an empty list.
    const TheaterEntry* focused() const;

private:
    int tick_browsing(std::uint16_t bits, Sounds& sounds);
    void tick_confirming(std::uint16_t bits, Sounds& sounds);
    void move(int dx, int dy, Sounds& sounds);
    void remove_focused(Sounds& sounds);
};

}  // namespace trov::menu::flow
