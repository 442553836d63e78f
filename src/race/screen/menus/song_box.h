#pragma once

#include <optional>
#include <string_view>

#include "app/ui/ui.h"

namespace trov::race_screen {

/// The song that plays, as the box shows it.
struct SongLines {
    std::string_view title;
    std::string_view second;  ///< The artist, or empty.
};

/// The now-playing box over a paused race or a song skip, with "Previous" and "Next" hints for
/// the L1 and R1 buttons. Gives the box drawn with hints, whose halves skip back and forward when
/// tapped; none without hints.
std::optional<UiRect> draw_song(Ui& ui, const SongLines& song, bool hints, float min_y);

/// A skip mark: two triangles and a bar, mirrored about x for a skip back.
void skip_icon(Ui& ui, float x, float y, bool forward);

}  // namespace trov::race_screen
