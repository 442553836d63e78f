#pragma once

#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "race/screen/results/records/records.h"
#include "race/screen/results/records/records_panel.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::text {
class GameFonts;
}

namespace trov::race_screen {

/// The records page of the race's quick menu: the course's best laps among the saved replays,
/// fastest first, with their cars as the race names them. Owns the list and the page's pictures,
/// which load the first time it opens. Owned by the race screen; main thread only.
class RecordsPage {
public:
    /// Reads the course's records from the replays of `folder`, and the page once.
    void open(const std::string& folder, const std::string& course,
              const std::function<std::string(const std::string& car)>& car_name, const Vfs* vfs,
              SDL_Renderer* renderer, const std::string& language);
    void draw(text::GameFonts& fonts, const std::string& course_label, const SDL_FRect& frame);

private:
    RecordsPanel panel_;
    bool panel_loaded_ = false;
    std::vector<RecordEntry> entries_;    ///< The course's best laps, fastest first.
    std::vector<std::string> car_names_;  ///< Their cars as the race names them.
};

}  // namespace trov::race_screen
