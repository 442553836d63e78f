#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/files/race_playlist.h"
#include "menu/flow/panels/music/music_list_layout.h"
#include "menu/flow/panels/music/music_track.h"
#include "menu/pages/element_draw.h"

namespace trov::menu::flow {

/// The race music list of the option menus, built from a page's templates: a row a song with a
/// check box and its title, a row with the two modes (in order, shuffled) and, when there is a
/// choice of sources, a row of tabs. The flow owns an editor and a read-only view; it feeds them
/// pad bits and pointer positions, plays the previews they ask for, and draws what they make.
/// Main thread only.
class MusicListPage {
public:
    using Sounds = std::vector<std::string>;

    /// Rows: -1 is the tab row, 0 to n - 1 the songs, n the mode row.
    static constexpr int kTabRow = -1;
    /// Not a row: outside the list, or beyond its content.
    static constexpr int kNoRow = -2;

    /// Starts afresh from the playlist's songs. `disc_songs` is how many disc songs stand at the
    /// head of a combined list, which moving a song never mixes with the player's own; -1 when
    /// the list is not combined.
    void open(const race::RacePlaylist& playlist, std::vector<MusicTrack> list_tracks,
              bool is_editor, const MusicListLayout& list_layout, int disc_songs = -1);
    bool is_open() const { return open_; }
    void close() { open_ = false; }

    void set_tabs(std::vector<std::string> names, int chosen, bool focus_tabs);

    /// One frame: the scroll's glide, the pulses, and the first input that applies.
    void tick(std::uint16_t repeated, std::uint16_t pressed, Sounds& sounds);

    void confirm(Sounds& sounds);
    void jump(int direction, Sounds& sounds);
    void move(int direction, Sounds& sounds);
    void side(int direction, Sounds& sounds);
    void choose_tab(int index, Sounds& sounds);
    void focus_row(int row, int direction);
    void scroll_to_focus(int direction);
    void preview_focus();

    /// Pointer input inside the list widget's box, in canvas units.
    bool hover(const Box& area, float x, float y, Sounds& sounds);
    bool tap(const Box& area, float x, float y, Sounds& sounds);
    bool scroll_by(const Box& area, float x, float y, float amount);
    int row_at(const Box& area, float x, float y, int& column) const;

    std::string text(int row) const;
    /// Into `tracks`; -1 when there is none for the row.
    int track(int row) const;

    Box tab_box(const Box& area, int index) const;
    int tab_at(const Box& area, float x) const;

    void commit(race::RacePlaylist& playlist) const;

    /// The row whose song the list asks to preview, once: into `tracks`, or -1 for silence.
    std::optional<int> take_preview();
    /// The tab the player chose, once.
    std::optional<int> take_tab_request();

    const MusicListLayout& layout() const { return layout_; }
    /// In list order.
    const std::vector<race::RacePlaylist::Song>& songs() const { return songs_; }
    /// A song row's cursor: 0 the check box, 1 the title.
    const std::vector<int>& columns() const { return columns_; }
    const std::vector<std::string>& tabs() const { return tabs_; }
    int focus() const { return focus_; }
    /// 0 in order, 1 shuffled.
    int shuffle() const { return shuffle_; }
    /// Whether the focused song is picked up and moves with the cursor.
    bool moving() const { return moving_; }
    /// Into `tracks`; -1 for silence.
    int preview_row() const { return preview_row_; }
    /// In canvas units, gliding to its target by its step.
    float scroll() const { return scroll_; }
    float scroll_target() const { return scroll_target_; }
    int tab() const { return tab_; }
    /// The tabs, then the in-order and the shuffle button.
    int bar_cursor() const { return bar_cursor_; }

    /// Adds the list's draws, made from `templates`, in the place of the list widget's draw.
    void draw(const Layer* templates, const ElementDraw& list_draw,
              std::vector<ElementDraw>& out) const;

private:
    int song_count() const { return static_cast<int>(songs_.size()); }
    bool has_tab_row() const { return tabs_.size() >= 2; }
    float tab_row_height() const { return has_tab_row() ? layout_.tabs_h : 0; }
    bool is_song(int row) const { return row >= 0 && row < song_count(); }
    bool step_moving(int direction);
    void tap_tab_row(int column, Sounds& sounds);
    void tap_moving(int row, Sounds& sounds);
    void tap_mode_row(int column, Sounds& sounds);
    void tap_song_row(int row, int column, Sounds& sounds);

    bool open_ = false;
    bool editable_ = false;
    MusicListLayout layout_;
    std::vector<race::RacePlaylist::Song> songs_;
    std::vector<int> columns_;
    std::vector<MusicTrack> tracks_;
    int focus_ = 0;
    int shuffle_ = 1;
    bool moving_ = false;
    int preview_row_ = 0;
    bool preview_pending_ = false;
    float scroll_ = 0;
    float scroll_target_ = 0;
    float scroll_step_ = 0;
    float focus_pulse_ = 0;
    int pulse_row_ = -2;
    float move_pulse_ = 0;
    std::vector<std::string> tabs_;  ///< A tab row shows only with two or more.
    int tab_ = 0;
    int disc_count_ = -1;
    int bar_cursor_ = 0;
    int tab_request_ = 0;
    bool tab_changed_ = false;

    // Templates for the tab labels, refreshed while drawing; draws point into them.
    mutable Element tab_label_;
    mutable Element tab_label_focus_;
};

}  // namespace trov::menu::flow
