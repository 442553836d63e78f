/*
 * Keeps the state of the lap comparison page and turns key masks into changes of it, which the
 * drawing code then reads. set_course has to come before set_tracks, because trim_lap is given the
 * lap length stored there. After open has reset the page, tick runs once per step and hands the
 * new presses to the options, replay or graph handler. What the host needs waits in fields: sounds
 * until take_sounds empties them, and pending_seek, playing, slow and camera_presses for it to
 * read.
 */
#include "race/menus/analyzer/analyzer.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/log/log.h"
#include "menu/files/by_name.h"
#include "menu/flow/pad_bits.h"
#include "menu/pages/menu_renderer.h"
#include "menu/pages/text_drawers.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

using menu::flow::pad::kConfirm;
using menu::flow::pad::kDown;
using menu::flow::pad::kLeft;
using menu::flow::pad::kRight;
using menu::flow::pad::kUp;
constexpr std::uint16_t kBack = menu::flow::pad::kCancel;
constexpr std::uint16_t kPreviousSector = menu::flow::pad::kL1;
constexpr std::uint16_t kNextSector = menu::flow::pad::kR1;

constexpr int kOptionRows = 4;
constexpr int kReplayRows = 4;
constexpr float kBackToCurrentSector = 5;

/// The cursor's step while left or right is held, by the ticks it has been held.
float cursor_step(int held_ticks) {
    // Ticks 0 to 28 give 2, 29 to 88 give 6, and later ones 15.
    if (held_ticks <= 28) {
        return 2;
    }
    return held_ticks <= 88 ? 6.0f : 15.0f;
}

/// -1, 0 or +1; the second direction wins when both are pressed.
int direction(std::uint16_t keys, std::uint16_t minus, std::uint16_t plus) {
    if (keys & plus) {
        return 1;
    }
    return (keys & minus) ? -1 : 0;
}

}  // namespace

Analyzer::Analyzer() = default;
Analyzer::~Analyzer() = default;

bool Analyzer::load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                    const std::string& region) {
    fonts_ = &fonts;
    try {
        scene = menu::MenuScene::load(vfs, "menu/" + region + "/logger1.pmb");
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Analyzer: %s", error.what());
        // Drops a scene left from an earlier load too, so that a failed load returns false and
        // draw does nothing.
        scene.reset();
    }
    // Made anew at each load: the scene keeps its address inside the optional, so draw, which
    // compares addresses, would not notice a new page in an old renderer.
    renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
    if (fonts.loaded()) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
    }
    return scene.has_value();
}

void Analyzer::set_course(SDL_Renderer* renderer, std::optional<LoggerMap> course_map,
                          std::vector<float> sector_starts, float length) {
    map_texture_.reset();
    map = std::move(course_map);
    if (map && map->width > 0 && renderer) {
        // Four bytes make one pixel; memcpy moves them without reading a byte buffer through a
        // wider pointer.
        std::vector<std::uint32_t> pixels(map->pixels.size() / 4);
        std::memcpy(pixels.data(), map->pixels.data(), pixels.size() * 4);
        map_texture_ = sdl::upload_texture(renderer, static_cast<std::uint32_t>(map->width),
                                           static_cast<std::uint32_t>(map->height), pixels);
    }
    sectors = std::move(sector_starts);
    if (sectors.empty()) {
        // One sector from 0 stands in for an empty list, so that the index from sector_at names an
        // element.
        sectors = {0};
    }
    lap_length = length;
}

void Analyzer::set_tracks(AnalyzerTrack a, AnalyzerTrack b) {
    track_a = std::move(a);
    track_b = std::move(b);
    trim_lap(track_a, lap_length);
    trim_lap(track_b, lap_length);
    // A curve needs two samples. When just one track has them the display moves to it; with both
    // or neither, the user's choice stays.
    const bool a_shown = track_a.lap_trace.distance.size() >= 2;
    const bool b_shown = track_b.lap_trace.distance.size() >= 2;
    if (!a_shown && b_shown) {
        display = 1;
    } else if (a_shown && !b_shown) {
        display = 0;
    }
}

// The options row, the curves switched on and the display choice are not reset, so they carry over
// from one opening to the next.
void Analyzer::open(View shown) {
    view = shown;
    options_open = false;
    cursor = 0;
    replay_row = 0;
    playing = true;
    slow = false;
    camera_presses = 0;
    pending_seek.reset();
    held_keys = 0;
    // Every key starts latched, so one still held from the previous page does nothing until it has
    // been released and pressed again.
    latched_keys = 0xFFFF;
    repeat_ticks = 0;
}

void Analyzer::set_cursor(float distance) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    cursor = std::clamp(distance, 0.0f, std::max(lap_length, 0.0f));
}

std::vector<std::string> Analyzer::take_sounds() {
    return std::exchange(sounds, {});
}

std::size_t Analyzer::sector_at(float distance) const {
    std::size_t found = 0;
    // The last start at or before the distance wins, so the starts have to ascend: with 0, 900 and
    // 1800, a distance of 900 gives 1. A distance before the first start gives 0.
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        if (sectors[i] <= distance) {
            found = i;
        }
    }
    return found;
}

void Analyzer::jump(int dir) {
    const auto current = static_cast<std::ptrdiff_t>(sector_at(cursor));
    std::ptrdiff_t target = current + 1;
    if (dir < 0) {
        // With a sector starting at 900, going back from 905 leads to the sector before, but from
        // 906 to 900 itself. Near the start of the first sector the target becomes -1, which is
        // why the indices are signed.
        const bool near_start =
            !sectors.empty() &&
            cursor <= sectors[static_cast<std::size_t>(current)] + kBackToCurrentSector;
        target = near_start ? current - 1 : current;
    }
    if (target < 0 || target >= std::ssize(sectors)) {
        sounds.emplace_back("disable");
        return;
    }
    cursor = sectors[static_cast<std::size_t>(target)];
    // The cursor does not move the replay by itself, so the host is asked to seek; a second jump
    // replaces a seek not yet taken.
    if (view == View::replay) {
        pending_seek = cursor;
    }
    sounds.emplace_back("cursor");
}

bool Analyzer::tick(std::uint16_t keys) {
    ++tick_count;
    // A latched bit clears on the first tick its key is up and is not set again until open. Live
    // keys are those down and not latched, and pressed keys are the live ones that were not live a
    // tick ago.
    latched_keys = keys & latched_keys;
    const auto live = static_cast<std::uint16_t>(keys & ~latched_keys);
    const auto pressed = static_cast<std::uint16_t>(live & ~held_keys);
    held_keys = live;
    // The open options window takes the whole tick, so back closes the window here and not the
    // page.
    if (options_open) {
        return options_tick(pressed);
    }
    if (pressed & kBack) {
        sounds.emplace_back("cancel");
        return false;
    }
    if (pressed & kPreviousSector) {
        jump(-1);
    }
    if (pressed & kNextSector) {
        jump(1);
    }
    if (view == View::replay) {
        replay_tick(pressed);
    } else {
        graph_tick(live, pressed);
    }
    return true;
}

bool Analyzer::options_tick(std::uint16_t pressed) {
    // Up and down come before left and right and end the tick, so one tick changes either the row
    // or its choice.
    if (const int step = direction(pressed, kUp, kDown); step != 0) {
        const int row = std::clamp(options_row + step, 0, kOptionRows - 1);
        if (row != options_row) {
            options_row = row;
            sounds.emplace_back("cursor");
        }
        return true;
    }
    if (const int step = direction(pressed, kLeft, kRight); step != 0) {
        bool changed = false;
        if (options_row == 3) {
            const int shown = std::clamp(display + step, 0, 2);
            changed = shown != display;
            display = shown;
        } else {
            bool& choice = options_row == 0   ? show_speed
                           : options_row == 1 ? show_throttle
                                              : show_brake;
            // Left sets on and right sets off, so pressing the same side twice changes nothing and
            // makes no sound.
            const bool on = step < 0;
            changed = choice != on;
            choice = on;
        }
        if (changed) {
            sounds.emplace_back("cursor");
        }
        return true;
    }
    // Choices take effect as they are made, so back closes the window without undoing them; only
    // the sound differs from confirm.
    if (pressed & (kConfirm | kBack)) {
        options_open = false;
        sounds.emplace_back((pressed & kConfirm) ? "ok" : "cancel");
    }
    return true;
}

void Analyzer::replay_tick(std::uint16_t pressed) {
    if (const int step = direction(pressed, kLeft, kRight); step != 0) {
        // The row moves before confirm is read, so pressing both on one tick acts on the new row.
        const int row = std::clamp(replay_row + step, 0, kReplayRows - 1);
        if (row != replay_row) {
            replay_row = row;
            sounds.emplace_back("cursor");
        }
    }
    if (!(pressed & kConfirm)) {
        return;
    }
    sounds.emplace_back("ok");
    switch (replay_row) {
    case 0:
        // Leaves slow as it is, so a replay stopped in slow motion resumes in it.
        playing = true;
        break;
    case 1:
        playing = false;
        break;
    case 2:
        // Switching slow motion on or off also starts a stopped replay.
        slow = !slow;
        playing = true;
        break;
    default:
        ++camera_presses;
        break;
    }
}

void Analyzer::graph_tick(std::uint16_t live, std::uint16_t pressed) {
    if (live & (kLeft | kRight)) {
        float step = 2;
        // A new press steps 2 and restarts the count, also when the other direction is added to a
        // held one. Later ticks read the count before raising it, so the first held tick sees 0.
        if (pressed & (kLeft | kRight)) {
            repeat_ticks = 0;
        } else {
            step = cursor_step(repeat_ticks);
            ++repeat_ticks;
        }
        const float moved = (live & kRight) ? cursor + step : cursor - step;
        cursor = std::clamp(moved, 0.0f, std::max(lap_length, 0.0f));
    }
    if (pressed & kConfirm) {
        options_open = true;
        sounds.emplace_back("ok");
    }
}

bool Analyzer::has_band() const {
    return scene && find("bg") != nullptr;
}

const menu::Element* Analyzer::find(const std::string& name) const {
    if (!scene || scene->pmb.pages.empty()) {
        return nullptr;
    }
    const menu::Page& page = scene->pmb.pages.front();
    // The page's own items come before the layers, and a layer's elements before its widgets; the
    // first match in that order wins. The pointer leads into the scene, so it must not be kept
    // across a load.
    if (const menu::Element* own = menu::find_by_name(page.items, name)) {
        return own;
    }
    for (const menu::Layer& layer : page.layers) {
        for (const auto* list : {&layer.elements, &layer.widgets}) {
            if (const menu::Element* element = menu::find_by_name(*list, name)) {
                return element;
            }
        }
    }
    return nullptr;
}

}  // namespace trov::race
