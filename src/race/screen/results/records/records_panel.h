#pragma once

#include <SDL3/SDL_rect.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/pages/menu_renderer.h"
#include "menu/pages/menu_scene.h"
#include "race/screen/results/records/records.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// The records of the current course from the saved replays, on the disc page "records1.pmb".
/// Loaded on first use; a missing page leaves it without a scene and draws only the list. Main
/// thread only.
class RecordsPanel {
public:
    bool load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& folder);
    bool loaded() const { return scene_.has_value(); }

    /// `names` are the entries' cars as the race shows them, in the game's text.
    void draw(text::GameFonts& fonts, const std::vector<RecordEntry>& entries,
              const std::vector<std::string>& names, const std::string& title,
              const SDL_FRect& rect);

private:
    std::optional<menu::MenuScene> scene_;
    std::unique_ptr<menu::MenuRenderer> renderer_;
    int page_ = 0;
    bool fonts_set_ = false;
};

/// "m'ss.mmm" of a lap in milliseconds, as the records list shows it.
std::string record_time_text(double seconds);

/// The OPTIONS and SETTINGS panels: a title, one bar for each row with its label and value (the
/// selected one amber with arrows), and a help line, in the 640 by 448 page of the rectangle.
void draw_option_list(SDL_Renderer* renderer, text::GameFonts& fonts, const std::string& title,
                      const std::vector<std::pair<std::string, std::string>>& rows, int selected,
                      const std::string& help, const SDL_FRect& rect);

}  // namespace trov::race_screen
