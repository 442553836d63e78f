#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "menu/pages/menu_renderer.h"
#include "race/replay/replay_settings.h"

namespace trov::race {

/// The panel that edits the replay settings in a paused replay: a grid of cells on one of two of
/// the disc's pages. Without its page it cannot be seen or pointed at, but the pad still works it.
/// It belongs to the thread that draws.
class ReplayOptions {
public:
    enum Row : int {
        kModeRow,
        kTargetRow,
        kFirstItemRow,
        kSecondItemRow,
        kSoundRow,
        kScreenRow,  ///< Only for two-player replays.
        kRowCount,
    };

    enum CellState : int { kOff, kOn, kDisabled };

    /// Loads both pages from "menu/<folder>"; true when there is either. The renderer and the fonts
    /// must outlive the panel.
    bool load(const Vfs& vfs, SDL_Renderer* sdl_renderer, text::GameFonts& fonts,
              const std::string& folder);

    /// Buttons that are down now do nothing until they have been released.
    void open(const ReplaySettings& current, bool two_players);

    /// One step at 60 Hz, with the bits of menu/flow/pad_bits.h. False when the panel is to close.
    bool tick(std::uint16_t buttons);

    // Points are on the page's canvas. `vertical` is how a two-player view is split.
    void hover(float x, float y, bool vertical);
    void tap(float x, float y, bool vertical);
    bool cell_at(float x, float y, bool vertical, int& cell_row, int& cell_column) const;

    CellState cell(int cell_row, int column) const;

    /// Chooses or toggles the cell under the cursor.
    void apply();

    /// The names of the menu sounds to play, oldest first.
    std::vector<std::string> take_sounds() { return std::exchange(sounds_, {}); }

    void draw(const SDL_FRect& rect, bool vertical);

    ReplaySettings settings;
    bool split_allowed = false;
    bool changed = false;  ///< Since `open`.
    int row = kModeRow;
    std::array<int, kRowCount> columns{};  ///< Where the cursor stands in each row.

private:
    struct Cell {
        int row;
        int column;
        const menu::Element* element;
    };

    int row_count() const { return split_allowed ? kRowCount : kScreenRow; }
    bool is_cursor(int cell_row, int column) const {
        return cell_row == row && column == columns[row];
    }

    std::uint16_t acting_buttons(std::uint16_t buttons);
    void move_row(int step);
    void move_column(int step);
    void choose_mode(int mode);

    const std::optional<menu::MenuScene>& page() const { return pages_[split_allowed]; }
    /// Calls `visit` with each cell of the page, row by row.
    template <class Visit>
    void for_each_cell(bool vertical, Visit&& visit) const;
    menu::ColorF cell_tint(const Cell& cell) const;

    std::uint16_t held_ = 0;
    std::uint16_t masked_ = 0;
    int repeat_ = 0;  ///< Ticks for which directions have been held.
    int frames_ = 0;
    std::vector<std::string> sounds_;
    std::array<std::optional<menu::MenuScene>, 2> pages_;  ///< For one player and for two.
    std::unique_ptr<menu::MenuRenderer> renderer_;
    /// The page's backdrop in the order it is drawn, made when the page is first drawn.
    std::vector<menu::ElementDraw> backdrop_;
    const menu::MenuScene* backdrop_page_ = nullptr;
    std::vector<menu::ElementDraw> draws_;  ///< The last frame's, reused for their room.
};

}  // namespace trov::race
