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

    void open(Mode page_mode, std::vector<TheaterEntry> listed, int focus);

    /// One frame of input: kOpen when the focused entry is to be played, kLeft when the player
    /// leaves, else 0.
    int tick(std::uint16_t pad, Sounds& sounds);

    /// Adds the grid, the details and, from `dialog`, the question.
    void draw(const MenuSet::PageRef& page, const MenuSet::PageRef& dialog,
              std::vector<ElementDraw>& list) const;

    /// Null for an empty list.
    const TheaterEntry* focused() const;

    Mode mode() const { return mode_; }
    const std::vector<TheaterEntry>& entries() const { return entries_; }
    int cursor() const { return cursor_; }
    /// The first row shown, in rows of eight.
    int scroll() const { return scroll_; }
    /// Whether the question to delete the focused entry shows.
    bool confirming() const { return confirming_; }
    /// In the question, cancel is selected.
    bool confirm_cancel() const { return confirm_cancel_; }
    /// The cursor pulses with it.
    int frames() const { return frames_; }

private:
    int tick_browsing(std::uint16_t bits, Sounds& sounds);
    void tick_confirming(std::uint16_t bits, Sounds& sounds);
    void move(int dx, int dy, Sounds& sounds);
    void remove_focused(Sounds& sounds);

    Mode mode_ = Mode::replays;
    std::vector<TheaterEntry> entries_;
    int cursor_ = 0;
    int scroll_ = 0;
    bool confirming_ = false;
    bool confirm_cancel_ = false;
    int frames_ = 0;
    DirectionRepeat keys_;
};

}  // namespace trov::menu::flow
