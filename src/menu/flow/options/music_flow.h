#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/files/race_playlist.h"
#include "core/files/read_fn.h"
#include "menu/flow/panels/music/music_list_page.h"

namespace trov::menu::flow {

class FlowCore;
class FlowOutputs;
struct PreviewRequest;

/// The race music lists of the option pages: which of the disc's tracks and the player's songs
/// the race playlist uses, in what order, shuffled or not, with a preview of the song under the
/// cursor, which goes to the flow's outputs. Main thread only.
class MusicFlow {
public:
    MusicFlow(FlowCore& core, FlowOutputs& outputs, const ReadFn& read_file)
        : core_(core), outputs_(outputs), read_file_(read_file) {}

    /// Read once.
    const std::vector<MusicTrack>& race_tracks();
    std::vector<MusicTrack> custom_tracks() const;

    /// The disc's race playlist as stored, brought up to date and stored again when it changed.
    race::RacePlaylist music_playlist();
    int music_source() const;

    void open_music_list(bool editable, bool focus_tabs);
    void commit_music_list();
    void take_page_preview(MusicListPage& page);

    bool music_list_active() const;

    /// The editor's widget, in canvas units.
    bool music_list_area(Box& area) const;

    /// The editor's frame, and a change of source on its tabs.
    void frame();

    bool tap(float x, float y);
    bool hover(float x, float y);
    bool scroll(float x, float y, float amount);

    /// Leaving the editor keeps what it shows and stops the preview.
    void stop_music();
    /// Another option page opens: the editor closes and keeps nothing.
    void close_editor() { editor_.close(); }

    /// The editor of "music/music".
    const MusicListPage& editor() const { return editor_; }
    /// The read-only list of "option".
    const MusicListPage& view() const { return view_; }

private:
    void read_race_tracks();
    void add_sounds(MusicListPage::Sounds& sounds);
    float list_height(const char* widget_class) const;

    FlowCore& core_;
    FlowOutputs& outputs_;
    const ReadFn& read_file_;
    std::vector<MusicTrack> race_tracks_;
    bool race_tracks_read_ = false;
    MusicListPage editor_;
    MusicListPage view_;
    std::uint8_t editor_source_ = 0;  ///< 0 disc, 1 own songs, 2 both.
    std::vector<MusicTrack> editor_tracks_;
};

}  // namespace trov::menu::flow
