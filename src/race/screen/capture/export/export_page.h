#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/ui/input/pointer_input.h"
#include "audio/race_music/music_director.h"
#include "core/maths/ui_rect.h"
#include "race/screen/capture/export/export_settings.h"

namespace trov {
class Ui;
struct IniDocument;
class MenuInput;
struct PadState;
}  // namespace trov

namespace trov::race_screen {

/// What a frame of the export page asks of the screen.
struct ExportPageStep {
    bool start = false;          ///< RECORD was chosen.
    bool save_settings = false;  ///< The settings changed: write them and save the configuration.
    int song_step = 0;           ///< Songs to skip, forward when positive.
    std::optional<std::string> toast;
};

/// What the page reads of the frame.
struct ExportPageInput {
    const MenuInput& menu;
    const PadState& pad;  ///< Player one's, for the song keys.
    std::span<const PointerInput::Action> pointer;
    std::optional<UiRect> song_box;  ///< The now-playing box as last drawn.
    float canvas_width = 640;
    float canvas_height = 360;
    double dt = 0;
    bool mp4_available = false;
};

/// The video export's settings page over the paused replay: its rows, the song keys, the pointer
/// and its drawing. It reads the settings from the configuration the first time it opens and
/// hands back what the screen saves and starts. Main thread only.
class ExportPage {
public:
    void open(const IniDocument& config);
    void close() { open_ = false; }
    bool is_open() const { return open_; }
    ExportPageStep update(const ExportPageInput& input);
    /// `summary` is the line of frames and length below the rows.
    void draw(Ui& ui, const std::string& summary, bool mp4_available) const;

    ExportSettings settings;
    int row = static_cast<int>(ExportRow::record);

private:
    void step_row(int at, int delta, bool mp4_available, ExportPageStep& step);
    bool pointer(const ExportPageInput& input, ExportPageStep& step);

    bool loaded_ = false;
    bool open_ = false;
    race::SongSkipHold song_hold_;
};

/// The left edge and the top of the page's box on a canvas.
UiRect export_page_box(float canvas_width, float canvas_height);

}  // namespace trov::race_screen
