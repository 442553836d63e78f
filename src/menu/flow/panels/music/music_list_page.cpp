/*
 * Holds the state of the music list and applies the player's input to it. Opening copies the
 * playlist's songs, the edits work on that copy, and the playlist changes only on commit. Each
 * tick advances the scroll and the pulses, then passes on at most one input. Previews and tab
 * changes are left as pending requests, which the owner collects through the take methods. Tabs
 * must be set after opening, since opening resets the whole object.
 */
#include "menu/flow/panels/music/music_list_page.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
                         bool is_editor, const MusicListLayout& list_layout, int disc_songs) {
    *this = MusicListPage();
    open_ = true;
    disc_count_ = disc_songs;
    editable_ = is_editor;
    layout_ = list_layout;
    songs_ = playlist.songs;
    columns_.assign(songs_.size(), 0);
    tracks_ = std::move(list_tracks);
    shuffle_ = playlist.shuffle ? 1 : 0;
    if (editable_) {
        preview_focus();
    }
}

void MusicListPage::set_tabs(std::vector<std::string> names, int chosen, bool focus_tabs) {
    tabs_ = std::move(names);
    // With no tabs the upper bound is held at 0, which keeps the clamp's range valid.
    tab_ = std::clamp(chosen, 0, std::max(static_cast<int>(tabs_.size()) - 1, 0));
    bar_cursor_ = tab_;
    if (focus_tabs && has_tab_row() && editable_) {
        focus_ = kTabRow;
        // Replaces the preview that `open` asked for with silence, as the focus is no longer on a
        // song.
        preview_row_ = -1;
        preview_pending_ = true;
    }
}

void MusicListPage::tick(std::uint16_t repeated, std::uint16_t pressed_bits, Sounds& sounds) {
    if (!open_ || !editable_) {
        return;
    }
    if (scroll_step_ != 0) {
        scroll_ += scroll_step_;
        // The test depends on the direction of travel, and landing on the target exactly removes
        // any overshoot or rounding error.
        const bool arrived =
            scroll_step_ > 0 ? scroll_ >= scroll_target_ : scroll_ <= scroll_target_;
        if (arrived) {
            scroll_ = scroll_target_;
            scroll_step_ = 0;
        }
    }
    // Moving counts as a row of its own, -2, so picking up or dropping a song restarts the pulse
    // just as a change of focus does.
    const int pulsing = moving_ ? -2 : focus_;
    if (pulsing == pulse_row_) {
        focus_pulse_ = pulse_down(focus_pulse_);
    } else {
        pulse_row_ = pulsing;
        focus_pulse_ = kPulse;
    }
    move_pulse_ = moving_ ? pulse_down(move_pulse_) : 0;

    // The first match wins and the rest wait. Confirm, cancel and the tab buttons act on fresh
    // presses, whereas the direction and jump buttons use the repeating bits, so holding them goes
    // on moving.
    if (pressed(pressed_bits, pad::kConfirm)) {
        confirm(sounds);
    } else if (pressed(pressed_bits, pad::kCancel)) {
        // The menu around the list handles it.
    } else if (has_tab_row() && !moving_ && pressed(pressed_bits, pad::kL1 | pad::kR1)) {
        choose_tab(pressed(pressed_bits, pad::kL1) ? tab_ - 1 : tab_ + 1, sounds);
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
    // Every step of the move has already swapped the songs, so dropping one only ends the mode.
    if (moving_) {
        moving_ = false;
        sounds.push_back("select");
        preview_focus();
        return;
    }
    if (focus_ == kTabRow) {
        const int k = static_cast<int>(tabs_.size());
        if (bar_cursor_ < k) {
            choose_tab(bar_cursor_, sounds);
        } else if (const int mode = bar_cursor_ - k; mode != shuffle_) {
            shuffle_ = mode;
            sounds.push_back("ok");
        }
        return;
    }
    if (focus_ == n || !is_song(focus_)) {
        return;
    }
    sounds.push_back("ok");
    if (columns_[focus_] == 1) {
        moving_ = true;
        return;
    }
    race::RacePlaylist::Song& song = songs_[focus_];
    song.enabled = !song.enabled;
    preview_row_ = song.enabled ? track(focus_) : -1;
    preview_pending_ = true;
}

// On the mode row this changes the mode at once. On the tab row it moves just the cursor, and the
// choice waits for `confirm`.
void MusicListPage::side(int direction, Sounds& sounds) {
    if (moving_) {
        return;
    }
    int* value = nullptr;
    int most = 1;
    if (focus_ == kTabRow) {
        value = &bar_cursor_;
        // The last index is the shuffle button: 3 tabs give 0 to 4.
        most = static_cast<int>(tabs_.size()) + 1;
    } else if (focus_ == song_count()) {
        value = &shuffle_;
    } else if (is_song(focus_)) {
        value = &columns_[focus_];
    }
    if (!value || *value + direction < 0 || *value + direction > most) {
        sounds.push_back("disable");
        return;
    }
    *value += direction;
    sounds.push_back("cursor");
}

bool MusicListPage::step_moving(int direction) {
    const int neighbour = focus_ + direction;
    if (!is_song(focus_) || !is_song(neighbour)) {
        return false;
    }
    // Refuses a step across the border between disc songs and the player's own. With 3 disc songs,
    // row 2 cannot trade places with row 3.
    if (disc_count_ >= 0 && (focus_ < disc_count_) != (neighbour < disc_count_)) {
        return false;
    }
    std::swap(songs_[focus_], songs_[neighbour]);
    columns_[neighbour] = columns_[focus_];
    focus_ = neighbour;
    scroll_to_focus(direction);
    return true;
}

void MusicListPage::move(int direction, Sounds& sounds) {
    if (moving_) {
        sounds.push_back(step_moving(direction) ? "cursor" : "disable");
        return;
    }
    const int row = focus_ + direction;
    const int lowest = has_tab_row() ? kTabRow : 0;
    if (row < lowest || row > song_count()) {
        sounds.push_back("disable");
        return;
    }
    sounds.push_back("cursor");
    focus_row(row, direction);
}

void MusicListPage::jump(int direction, Sounds& sounds) {
    // A jump covers one row less than fits, so a row stays in sight as a reference. A height of
    // 200 with rows of 24 fits 8 and jumps 7; the minimum of 2 guarantees a step of at least one.
    const int visible = std::max(
        2, static_cast<int>(std::floor((layout_.list_height - tab_row_height()) / layout_.row_h)));
    if (moving_) {
        for (int i = 0; i < visible - 1; ++i) {
            const bool stepped = step_moving(direction);
            // One sound for the whole jump, judged by its first step.
            if (i == 0) {
                sounds.push_back(stepped ? "cursor" : "disable");
            }
            if (!stepped) {
                break;
            }
        }
        return;
    }
    // A jump from the songs stops at row 0; the tab row is within range only when the jump starts
    // there.
    const int lowest = focus_ == kTabRow ? kTabRow : 0;
    const int row = std::clamp(focus_ + (visible - 1) * direction, lowest, song_count());
    if (row == focus_) {
        sounds.push_back("disable");
        return;
    }
    sounds.push_back("cursor");
    focus_row(row, direction);
}

void MusicListPage::choose_tab(int index, Sounds& sounds) {
    if (index < 0 || index >= std::ssize(tabs_)) {
        sounds.push_back("disable");
        return;
    }
    if (index == tab_) {
        return;
    }
    tab_ = index;
    // Only records the request. The songs stay as they are until the owner takes it and acts.
    tab_request_ = index;
    tab_changed_ = true;
    sounds.push_back("cursor");
}

void MusicListPage::focus_row(int row, int direction) {
    if (is_song(focus_) && is_song(row)) {
        // Carries the check box or title column along, so moving up or down stays in the same
        // column.
        columns_[row] = columns_[focus_];
    }
    focus_ = row;
    preview_pending_ = true;
    // The tab row lies outside the scrolled area, so there is nothing to scroll to.
    if (row < 0) {
        preview_row_ = -1;
        return;
    }
    preview_row_ = is_song(row) && songs_[row].enabled ? track(row) : -1;
    if (direction != 0) {
        scroll_to_focus(direction);
    }
}

// Scrolls once the focus passes the middle of the view in the direction of travel. With a view of
// 240, rows of 24, scroll 0 and 20 songs, moving down to row 6 gives a top of 144, 72 below and a
// half of 108; `need` is -36, so the target is 36 and the row ends up centred. The glide then
// takes 4 steps of 9.
void MusicListPage::scroll_to_focus(int direction) {
    const float view = layout_.list_height - tab_row_height();
    const float height = focus_ == song_count() ? layout_.tabs_h : layout_.row_h;
    const float top = layout_.row_h * focus_ - scroll_;
    const float below = view - (top + height);
    const float half = (view - height) / 2;
    const float need = std::min(direction > 0 ? below - half : below, 0.0f) -
                       std::min(direction < 0 ? top - half : top, 0.0f);
    // The two limits keep the target from going above the first song or past the end of the mode
    // row.
    const float up = std::min(std::max(scroll_, 0.0f), need);
    const float down_limit =
        -std::max(song_count() * layout_.row_h + layout_.tabs_h - scroll_ - view, 0.0f);
    scroll_target_ = scroll_ - std::max(up, down_limit);
    scroll_step_ = (scroll_target_ - scroll_) / kGlideFrames;
}

void MusicListPage::preview_focus() {
    preview_row_ = is_song(focus_) && songs_[focus_].enabled ? track(focus_) : -1;
    preview_pending_ = true;
}

std::optional<int> MusicListPage::take_preview() {
    // Clears the flag as it reads it. Several changes between two calls yield one answer, the
    // latest.
    if (!std::exchange(preview_pending_, false)) {
        return std::nullopt;
    }
    return preview_row_;
}

std::optional<int> MusicListPage::take_tab_request() {
    if (!std::exchange(tab_changed_, false)) {
        return std::nullopt;
    }
    return tab_request_;
}

int MusicListPage::track(int row) const {
    if (!is_song(row) || tracks_.empty()) {
        return -1;
    }
    const auto found = std::ranges::find(tracks_, songs_[row].id, &MusicTrack::id);
    // An id that is not among the tracks gives index 0; -1 is kept for a row that is no song or an
    // empty track list.
    return found == tracks_.end() ? 0 : static_cast<int>(found - tracks_.begin());
}

std::string MusicListPage::text(int row) const {
    const int index = track(row);
    if (index < 0) {
        return {};
    }
    const MusicTrack& shown = tracks_[index];
    return shown.artist.empty() ? shown.title : shown.title + " - " + shown.artist;
}

void MusicListPage::commit(race::RacePlaylist& playlist) const {
    playlist.commit(songs_, shuffle_ == 1);
}

}  // namespace trov::menu::flow
