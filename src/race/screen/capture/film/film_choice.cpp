/*
 * Keeps the chosen replay picture and decides once a frame whether it is drawn. `start` or
 * `choose` sets the picture, then `sync` compares `active` with the last state, and only a change
 * between them yields `turned` and perhaps an MSAA count for the caller to carry out.
 * `release_pending_` carries a target release from `choose` to the next `sync`.
 */
#include "race/screen/capture/film/film_choice.h"

#include <utility>

#include "core/log/log.h"

namespace trov::race_screen {
bool film_place(bool available, const FilmFacts& f) {
    return available && !f.two_player && !f.menu_backdrop && !f.camera_editor && !f.demo_playing &&
           !f.attract_demo && !f.demo_view && f.replay_playing && f.photo_allowed;
}

void FilmChoice::start(bool available, std::string_view setting) {
    available_ = available;
    picture_.reset();
    if (const std::optional<int> mode = FilmPicture::mode_of(setting)) {
        picture_ = std::make_unique<FilmPicture>(*mode);
    }
}

bool FilmChoice::active(const FilmFacts& f) const {
    return picture_ && film_place(available_, f) && !f.photo_mode && !f.video_export &&
           !f.export_setup_open && f.race_view;
}

std::string_view FilmChoice::item_text() const {
    return FilmPicture::item_text(picture_ ? std::optional(picture_->mode()) : std::nullopt);
}

std::optional<std::string> FilmChoice::choose(int index) {
    // Index 2 becomes -1, and a negative mode means off.
    const int mode = index <= 1 ? index : -1;
    if ((picture_ && mode == picture_->mode()) || (!picture_ && mode < 0)) {
        return std::nullopt;
    }
    if (mode < 0) {
        picture_.reset();
    } else if (picture_) {
        picture_->restart(mode);
    } else {
        picture_ = std::make_unique<FilmPicture>(mode);
    }
    // A new mode has another picture size, so the old targets must go; turning off gets its
    // release in `sync`.
    release_pending_ = mode >= 0;
    const std::optional<int> chosen = mode < 0 ? std::nullopt : std::optional(mode);
    const char* value = FilmPicture::setting_of(chosen);
    log_message(LogLevel::info, "Super Sampled PS2: %s", value);
    return value;
}

FilmSwitch FilmChoice::sync(std::uint64_t now_ns, const FilmFacts& facts, int msaa, bool gpu) {
    if (picture_) {
        picture_->sync(now_ns);
    }
    FilmSwitch change;
    change.release_targets = std::exchange(release_pending_, false);
    const bool on = active(facts);
    if (on == on_) {
        return change;
    }
    on_ = on;
    change.turned = on;
    if (on) {
        // With a count of 4 in force, 4 is saved, 1 is set, and 4 returns at turn-off.
        saved_msaa_ = gpu ? msaa : 0;
        if (gpu) {
            change.msaa = 1;
        }
        // Forgets the last frame, so the first new one does not blur from an old camera.
        picture_->restart(picture_->mode());
        return change;
    }
    if (gpu && saved_msaa_ >= 2) {
        change.msaa = saved_msaa_;
    }
    saved_msaa_ = 0;
    change.release_targets = true;
    return change;
}

}  // namespace trov::race_screen
