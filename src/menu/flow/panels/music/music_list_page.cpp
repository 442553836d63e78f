#include "menu/flow/panels/music/music_list_page.h"

#include <algorithm>
#include <cmath>

#include "core/time/tick.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {
namespace {

constexpr float kPulse = 0.5f;
constexpr float kFrame = kTickSecondsF;
constexpr int kGlideFrames = 4;

bool pressed(std::uint16_t bits, std::uint16_t button) {
    return (bits & button) != 0;
}

/// Counts down one frame, and starts again below zero.
float pulse_down(float timer) {
    timer -= kFrame;
    return timer < 0 ? kPulse : timer;
}

}  // namespace

void MusicListPage::open(const race::RacePlaylist& playlist, std::vector<MusicTrack> list_tracks,
                         bool is_editor, const MusicListLayout& list_layout) {
    *this = MusicListPage();
    open_ = true;
    editable = is_editor;
    layout = list_layout;
    songs = playlist.songs;
    columns.assign(songs.size(), 0);
    tracks = std::move(list_tracks);
    shuffle = playlist.shuffle ? 1 : 0;
    if (editable) {
        preview_focus();
    }
}

void MusicListPage::set_tabs(std::vector<std::string> names, int chosen, bool focus_tabs) {
    tabs = std::move(names);
    tab = std::clamp(chosen, 0, std::max(static_cast<int>(tabs.size()) - 1, 0));
    bar_cursor = tab;
    if (focus_tabs && has_tab_row() && editable) {
        focus = kTabRow;
        preview_row = -1;
        preview_pending = true;
    }
}

void MusicListPage::tick(std::uint16_t repeated, std::uint16_t pressed_bits, Sounds& sounds) {
    if (!open_ || !editable) {
        return;
    }
    if (scroll_step != 0) {
        scroll += scroll_step;
        const bool arrived = scroll_step > 0 ? scroll >= scroll_target : scroll <= scroll_target;
        if (arrived) {
            scroll = scroll_target;
            scroll_step = 0;
        }
    }
    const int pulsing = moving ? -2 : focus;
    if (pulsing == pulse_row) {
        focus_pulse = pulse_down(focus_pulse);
    } else {
        pulse_row = pulsing;
        focus_pulse = kPulse;
    }
    move_pulse = moving ? pulse_down(move_pulse) : 0;

    if (pressed(pressed_bits, pad::kConfirm)) {
        confirm(sounds);
    } else if (pressed(pressed_bits, pad::kCancel)) {
        // The menu around the list handles it.
    } else if (has_tab_row() && !moving && pressed(pressed_bits, pad::kL1 | pad::kR1)) {
        choose_tab(pressed(pressed_bits, pad::kL1) ? tab - 1 : tab + 1, sounds);
    } else if (pressed(repeated, pad::kL2 | pad::kR2)) {
        jump(pressed(repeated, pad::kL2) ? -1 : 1, sounds);
    } else if (pressed(repeated, pad::kUp | pad::kDown)) {
        move(pressed(repeated, pad::kUp) ? -1 : 1, sounds);
    } else if (pressed(repeated, pad::kLeft | pad::kRight)) {
        side(pressed(repeated, pad::kLeft) ? -1 : 1, sounds);
    }
}

void MusicListPage::confirm(Sounds& sounds) {
    const int n = song_count();
    if (moving) {
        moving = false;
        sounds.push_back("select");
        preview_focus();
        return;
    }
    if (focus == kTabRow) {
        const int k = static_cast<int>(tabs.size());
        if (bar_cursor < k) {
            choose_tab(bar_cursor, sounds);
        } else if (const int mode = bar_cursor - k; mode != shuffle) {
            shuffle = mode;
            sounds.push_back("ok");
        }
        return;
    }
    if (focus == n || !is_song(focus)) {
        return;
    }
    sounds.push_back("ok");
    if (columns[focus] == 1) {
        moving = true;
        return;
    }
    race::RacePlaylist::Song& song = songs[focus];
    song.enabled = !song.enabled;
    preview_row = song.enabled ? track(focus) : -1;
    preview_pending = true;
}

void MusicListPage::side(int direction, Sounds& sounds) {
    if (moving) {
        return;
    }
    int* value = nullptr;
    int most = 1;
    if (focus == kTabRow) {
        value = &bar_cursor;
        most = static_cast<int>(tabs.size()) + 1;
    } else if (focus == song_count()) {
        value = &shuffle;
    } else if (is_song(focus)) {
        value = &columns[focus];
    }
    if (!value || *value + direction < 0 || *value + direction > most) {
        sounds.push_back("disable");
        return;
    }
    *value += direction;
    sounds.push_back("cursor");
}

bool MusicListPage::step_moving(int direction) {
    const int neighbour = focus + direction;
    if (!is_song(focus) || !is_song(neighbour)) {
        return false;
    }
    if (disc_count >= 0 && (focus < disc_count) != (neighbour < disc_count)) {
        return false;
    }
    std::swap(songs[focus], songs[neighbour]);
    columns[neighbour] = columns[focus];
    focus = neighbour;
    scroll_to_focus(direction);
    return true;
}

void MusicListPage::move(int direction, Sounds& sounds) {
    if (moving) {
        sounds.push_back(step_moving(direction) ? "cursor" : "disable");
        return;
    }
    const int row = focus + direction;
    const int lowest = has_tab_row() ? kTabRow : 0;
    if (row < lowest || row > song_count()) {
        sounds.push_back("disable");
        return;
    }
    sounds.push_back("cursor");
    focus_row(row, direction);
}

void MusicListPage::jump(int direction, Sounds& sounds) {
    const int visible = std::max(
        2, static_cast<int>(std::floor((layout.list_height - tab_row_height()) / layout.row_h)));
    if (moving) {
        for (int i = 0; i < visible - 1; ++i) {
            const bool stepped = step_moving(direction);
            if (i == 0) {
                sounds.push_back(stepped ? "cursor" : "disable");
            }
            if (!stepped) {
                break;
            }
        }
        return;
    }
    const int lowest = focus == kTabRow ? kTabRow : 0;
    const int row = std::clamp(focus + (visible - 1) * direction, lowest, song_count());
    if (row == focus) {
        sounds.push_back("disable");
        return;
    }
    sounds.push_back("cursor");
    focus_row(row, direction);
}

void MusicListPage::choose_tab(int index, Sounds& sounds) {
    if (index < 0 || index >= std::ssize(tabs)) {
        sounds.push_back("disable");
        return;
    }
    if (index == tab) {
        return;
    }
    tab = index;
    tab_request = index;
    tab_changed = true;
    sounds.push_back("cursor");
}

void MusicListPage::focus_row(int row, int direction) {
    if (is_song(focus) && is_song(row)) {
        columns[row] = columns[focus];
    }
    focus = row;
    preview_pending = true;
    if (row < 0) {
        preview_row = -1;
        return;
    }
    preview_row = is_song(row) && songs[row].enabled ? track(row) : -1;
    if (direction != 0) {
        scroll_to_focus(direction);
    }
}

void MusicListPage::scroll_to_focus(int direction) {
    const float view = layout.list_height - tab_row_height();
    const float height = focus == song_count() ? layout.tabs_h : layout.row_h;
    const float top = layout.row_h * focus - scroll;
    const float below = view - (top + height);
    const float half = (view - height) / 2;
    const float need = std::min(direction > 0 ? below - half : below, 0.0f) -
                       std::min(direction < 0 ? top - half : top, 0.0f);
    const float up = std::min(std::max(scroll, 0.0f), need);
    const float down_limit =
        -std::max(song_count() * layout.row_h + layout.tabs_h - scroll - view, 0.0f);
    scroll_target = scroll - std::max(up, down_limit);
    scroll_step = (scroll_target - scroll) / kGlideFrames;
}

void MusicListPage::preview_focus() {
    preview_row = is_song(focus) && songs[focus].enabled ? track(focus) : -1;
    preview_pending = true;
}

int MusicListPage::track(int row) const {
    if (!is_song(row) || tracks.empty()) {
        return -1;
    }
    const auto found = std::ranges::find(tracks, songs[row].id, &MusicTrack::id);
    return found == tracks.end() ? 0 : static_cast<int>(found - tracks.begin());
}

std::string MusicListPage::text(int row) const {
    const int index = track(row);
    if (index < 0) {
        return {};
    }
    const MusicTrack& shown = tracks[index];
    return shown.artist.empty() ? shown.title : shown.title + " - " + shown.artist;
}

void MusicListPage::commit(race::RacePlaylist& playlist) const {
    playlist.commit(songs, shuffle == 1);
}

}  // namespace trov::menu::flow
