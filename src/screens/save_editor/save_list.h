#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/folders/save_library.h"

namespace trov::save_editor {

class EditorRows;
struct CareerTexts;
struct Notice;
struct OpenSave;

/// The saves of the disc's save library with a summary each, and which one the running career
/// plays. Every refresh reads every file again. Main thread only.
class SaveList {
public:
    void refresh_saves(const CareerTexts& texts);
    /// The list's rows; `open` runs with the index of the save chosen.
    void build_saves(EditorRows& rows, std::function<void(std::size_t)> open) const;
    /// A private copy of save i, the running career's own state when it plays that file. False,
    /// with a message, when it cannot be read.
    bool open_save(std::size_t i, OpenSave& save, const CareerTexts& texts, Notice& notice) const;

    std::vector<game::SaveInfo> saves;
    std::vector<std::string> summaries;
    std::string live_path;
};

/// "Day 3   120,000 Cr.   2 cars   4.5%": what a save holds, for its row.
std::string save_summary(const game::GameState& state, const CareerTexts& texts);

}  // namespace trov::save_editor
