#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/titles/event_titles.h"
#include "text/jis_table.h"

namespace trov {
class App;
}
namespace trov::game {
struct RaceSeries;
struct ZvData;
}  // namespace trov::game

namespace trov::save_editor {

/// What the save editor reads of the disc once: the career data it shares with the running
/// career, the font-code table and the event titles. Main thread only.
struct CareerTexts {
    std::shared_ptr<const game::ZvData> career_data;
    text::JisTable jis;  ///< empty when the disc has none that can be read
    game::MenuTitles titles;
    std::vector<const game::RaceSeries*> series;  ///< into `career_data`'s catalogue

    /// Starts the career session when none runs and reads the rest. The problem to show, or empty.
    std::string load(App& app);

    /// A disc text through the font-code table.
    std::string ui_text(const std::string& text) const;
    /// The car database's name of a car code, its label when unnamed, else the code.
    std::string car_name(const std::string& code) const;
};

}  // namespace trov::save_editor
