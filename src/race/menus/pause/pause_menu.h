#pragma once

#include <SDL3/SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu/flow/unstepped_keys.h"
#include "menu/pages/menu_renderer.h"
#include "menu/pages/menu_scene.h"

namespace trov {
class Vfs;
}
namespace trov::text {
class GameFonts;
}

namespace trov::race {

/// The pause page: the disc's pages "pause1", "pause3" and "pause2" with continue, exit and, by
/// kind, retry or replay, and an exit confirmation. It steps at 60 Hz from the race menus' key
/// mask and only reports what was chosen; the race screen acts on it. When a page is missing the
/// HUD draws its own panel with the same cursor. Main thread only.
class PauseMenu {
public:
    enum class Kind : std::uint8_t { plain = 0, with_retry = 1, with_replay = 2 };
    enum class Result { none = 0, resume = 1, exit = 2, retry = 3, replay_options = 4 };

    struct Button {
        std::string_view name;  ///< Also the stem of its elements' names.
        int action = 0;         ///< 1 confirm toggle, 3 resume, 4 exit, 5 retry.
        bool enabled = true;
    };

    /// Written by the race screen before `open`.
    bool retry_enabled = true;

    /// Loads the three pages; true when any did.
    bool load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
              const std::string& region);

    void open(Kind kind);
    /// The buttons shown now, from a table that lives as long as the program.
    std::span<const Button> row() const;
    void set_cursor(int index);

    /// Key bits: 0 up, 1 down, 2 left, 3 right, 4 confirm, 5 back.
    Result update(std::uint16_t keys, double dt);
    Result tick(std::uint16_t keys);
    /// The keys held now count only once they are let go and pressed again: for when the page
    /// takes the keys back from a panel above it that took the press which closed it.
    void block_held_keys();
    Result choose();

    /// Page coordinates: 640 by 448, y up.
    int button_at(float x, float y) const;
    bool hover(float x, float y);
    Result tap(float x, float y);

    void draw(SDL_Renderer* renderer, const SDL_FRect& rect);
    /// Where the page's card ("bg") stands when the page is drawn into `rect`: its box in the
    /// rectangle's units. None without a page or a card.
    std::optional<SDL_FRect> card_box(const SDL_FRect& rect) const;

    /// The names of the sounds queued since the last call.
    std::vector<std::string> take_sounds();

    Kind kind() const { return kind_; }
    bool confirming() const { return confirming_; }
    int cursor() const { return cursor_; }
    bool page_loaded() const { return current_scene() != nullptr; }

private:
    const menu::MenuScene* current_scene() const;
    void move_cursor(int index);

    std::array<std::optional<menu::MenuScene>, 3> scenes_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    Kind kind_ = Kind::plain;
    bool confirming_ = false;
    int cursor_ = 0;
    float blink_ = 1;
    std::uint16_t blocked_keys_ = 0xFFFF;
    menu::flow::pad::UnsteppedKeys unstepped_;
    std::uint16_t live_keys_ = 0;
    int repeat_ticks_ = 0;
    double step_time_ = 0;
    std::vector<std::string> sounds_;
    /// Each frame's plates and captions, filled over the frame before's.
    std::vector<menu::ElementDraw> pictures_;
    std::vector<menu::ElementDraw> captions_;
};

}  // namespace trov::race
