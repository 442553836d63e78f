/*
 * Runs the pause menu: it picks a row of buttons, moves a cursor by keys or pointer, and tells the
 * caller what was chosen. load comes first, and open resets the state for one pause. update cuts
 * frame time into fixed ticks, and tick handles key edges, repeats, the blink and the choice.
 * hover and tap reach the same cursor and choose(), so both kinds of input share one confirmation
 * state. Sounds are queued for the caller to collect with take_sounds.
 */
#include "race/menus/pause/pause_menu.h"
#include "core/time/tick.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "menu/flow/pad_bits.h"
#include "menu/pages/text_drawers.h"
#include "race/replay/panel/find_element.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

// The order must follow the numeric values of Kind, since current_scene uses the kind as an index
// into the scenes loaded from this list.
constexpr const char* kPages[] = {"pause1", "pause3", "pause2"};
constexpr int kMaxSteps = 8;
using menu::flow::pad::kConfirm;
using menu::flow::pad::kDirections;
constexpr std::uint16_t kPrevious = menu::flow::pad::kUp | menu::flow::pad::kLeft;
constexpr std::uint16_t kNext = menu::flow::pad::kDown | menu::flow::pad::kRight;
constexpr std::uint16_t kBack = menu::flow::pad::kCancel;
constexpr int kRepeatDelay = 29;
constexpr int kRepeatEvery = 3;

constexpr int kToggle = 1;
constexpr int kResume = 3;
constexpr int kExit = 4;
constexpr int kRetry = 5;

/// A button's element: "m_", its stem and a suffix. Every such name is short enough to be stored
/// inside the string, with no room of its own.
std::string element_name(std::string_view stem, std::string_view suffix = {}) {
    std::string name = "m_";
    name += stem;
    name += suffix;
    return name;
}

}  // namespace

// Pages load independently: one that throws is logged and its slot stays empty, and the result is
// true if at least one loaded.
bool PauseMenu::load(const Vfs& vfs, SDL_Renderer* renderer, text::GameFonts& fonts,
                     const std::string& region) {
    bool any = false;
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        scenes_[i].reset();
        try {
            scenes_[i] = menu::MenuScene::load(vfs, "menu/" + region + "/" + kPages[i] + ".pmb");
            any = true;
        } catch (const std::exception& error) {
            log_message(LogLevel::warning, "Pause menu %s: %s", kPages[i], error.what());
        }
    }
    // draw recognises the current scene by its address, which a reloaded page may share with the
    // old one. A new renderer makes sure that the new pictures are uploaded.
    renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
    if (fonts.loaded()) {
        renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
    }
    return any;
}

void PauseMenu::open(Kind kind) {
    kind_ = kind;
    confirming_ = false;
    cursor_ = 0;
    blink_ = 1;
    // Marks all keys as held, so the press that opened the menu does nothing in it until it is
    // released.
    blocked_keys_ = 0xFFFF;
    unstepped_.clear();
    live_keys_ = 0;
    repeat_ticks_ = 0;
    step_time_ = 0;
    sounds_.clear();
}

// An action means different things by kind. "exit" asks for confirmation in the plain and retry
// rows but leaves at once in the replay row, where kToggle belongs to "replay". The arrays are
// static, so the returned span stays valid.
std::span<const PauseMenu::Button> PauseMenu::row() const {
    static constexpr Button kConfirmRow[] = {{"ok", kExit, true}, {"cancel", kToggle, true}};
    static constexpr Button kPlainRow[] = {{"continue", kResume, true}, {"exit", kToggle, true}};
    static constexpr Button kRetryRow[] = {
        {"continue", kResume, true}, {"exit", kToggle, true}, {"retry", kRetry, true}};
    // A retry that is not available keeps its place, drawn faint and out of the cursor's reach.
    static constexpr Button kNoRetryRow[] = {
        {"continue", kResume, true}, {"exit", kToggle, true}, {"retry", kRetry, false}};
    static constexpr Button kReplayRow[] = {
        {"continue", kResume, true}, {"exit", kExit, true}, {"replay", kToggle, true}};
    if (confirming_) {
        return kConfirmRow;
    }
    switch (kind_) {
    case Kind::plain:
        return kPlainRow;
    case Kind::with_retry:
        return retry_enabled ? std::span<const Button>(kRetryRow) : kNoRetryRow;
    case Kind::with_replay:
        return kReplayRow;
    }
    return {};
}

// Unlike move_cursor this makes no sound. The inner max keeps the clamp's upper bound from falling
// below 0 for an empty row.
void PauseMenu::set_cursor(int index) {
    const int rows = static_cast<int>(row().size());
    cursor_ = std::clamp(index, 0, std::max(rows - 1, 0));
    blink_ = 1;
}

PauseMenu::Result PauseMenu::update(std::uint16_t keys, double dt) {
    step_time_ += dt;
    int steps = 0;
    // Time short of a whole tick stays for the next frame: 2.5 ticks run two and keep a half.
    while (step_time_ >= kTickSeconds && steps < kMaxSteps) {
        step_time_ -= kTickSeconds;
        ++steps;
        // Only the first tick of a frame takes its keys through `unstepped_`; later ones see the
        // frame's keys as they are. A result ends the frame at once, leaving further ticks unrun.
        if (const Result result = tick(steps == 1 ? unstepped_.first_step(keys) : keys);
            result != Result::none) {
            unstepped_.clear();
            return result;
        }
    }
    // After a long stall the backlog is dropped instead of being caught up: of 20 ticks due, 8 run
    // and 12 are forgotten.
    if (steps == kMaxSteps) {
        step_time_ = 0;
    }
    unstepped_.after_frame(keys, steps);
    return Result::none;
}

void PauseMenu::block_held_keys() {
    blocked_keys_ = 0xFFFF;
    unstepped_.clear();
}

PauseMenu::Result PauseMenu::tick(std::uint16_t keys) {
    // A blocked key stays so until the first tick that sees it up. With everything blocked and one
    // key held, just that key remains blocked; its release clears it, and the next press counts.
    blocked_keys_ &= keys;
    const std::uint16_t down = keys & ~blocked_keys_;
    const std::uint16_t pressed = down & ~live_keys_;
    live_keys_ = down;

    bool previous = false;
    bool next = false;
    // A fresh press moves at once and restarts the repeat. If both directions are down, previous
    // wins.
    if (pressed & kDirections) {
        repeat_ticks_ = 0;
        previous = pressed & kPrevious;
        next = (pressed & kNext) && !previous;
    } else if (down & kDirections) {
        // The count starts at 0 on the tick after the press, so a held direction moves again at
        // 29, 32, 35 and so on.
        const int n = repeat_ticks_++;
        const bool repeat = n >= kRepeatDelay && (n - kRepeatDelay) % kRepeatEvery == 0;
        previous = repeat && (down & kPrevious);
        next = repeat && (down & kNext) && !(down & kPrevious);
    } else {
        repeat_ticks_ = 0;
    }

    if (pressed & kConfirm) {
        sounds_.push_back("ok");
    } else if (pressed & kBack) {
        sounds_.push_back("cancel");
    }
    // The focused plate's opacity falls from 1 to 0 in about 30 ticks and then jumps back to 1.
    blink_ -= 1.0f / 30;
    if (blink_ < 0) {
        blink_ = 1;
    }
    if (pressed & kConfirm) {
        return choose();
    }
    if (pressed & kBack) {
        // Cancel steps back from the confirmation to "continue"; outside it, cancel closes the
        // menu.
        if (confirming_) {
            confirming_ = false;
            cursor_ = 0;
            blink_ = 1;
            return Result::none;
        }
        return Result::resume;
    }
    const std::span<const Button> rows = row();
    // The cursor does not wrap, and it stops before a disabled button instead of skipping it.
    // Moving back needs no such test, because the one button that can be disabled is the last.
    if (previous && cursor_ > 0) {
        move_cursor(cursor_ - 1);
    } else if (next && cursor_ + 1 < static_cast<int>(rows.size()) && rows[cursor_ + 1].enabled) {
        move_cursor(cursor_ + 1);
    }
    return Result::none;
}

void PauseMenu::move_cursor(int index) {
    cursor_ = index;
    blink_ = 1;
    sounds_.push_back("cursor");
}

PauseMenu::Result PauseMenu::choose() {
    const std::span<const Button> rows = row();
    if (rows.empty()) {
        return Result::none;
    }
    const Button& button = rows[std::clamp(cursor_, 0, static_cast<int>(rows.size()) - 1)];
    if (!button.enabled) {
        return Result::none;
    }
    switch (button.action) {
    case kToggle:
        // With a replay the toggle asks the caller to open the replay options. Otherwise it
        // switches the confirmation on or off; it opens on "cancel", so a second confirm backs out
        // rather than exits, and closes onto "continue".
        if (kind_ == Kind::with_replay) {
            if (!confirming_) {
                return Result::replay_options;
            }
            confirming_ = false;
            cursor_ = 0;
        } else {
            confirming_ = !confirming_;
            cursor_ = confirming_ ? 1 : 0;
        }
        blink_ = 1;
        return Result::none;
    case kResume:
        return Result::resume;
    case kExit:
        return Result::exit;
    case kRetry:
        return Result::retry;
    default:
        return Result::none;
    }
}

// Null when the kind's page did not load. Nothing is then drawn and the pointer hits nothing, but
// keys still work, as row() does not need the scene.
const menu::MenuScene* PauseMenu::current_scene() const {
    const auto index = static_cast<std::size_t>(kind_);
    return index < scenes_.size() && scenes_[index] ? &*scenes_[index] : nullptr;
}

// The point is compared with the element boxes as it is, so it must be in the page's coordinates.
// Disabled buttons and those without an element are passed over.
int PauseMenu::button_at(float x, float y) const {
    const menu::MenuScene* scene = current_scene();
    if (!scene) {
        return -1;
    }
    const std::span<const Button> rows = row();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const menu::Element* element = find_element(*scene, element_name(rows[i].name));
        if (element && rows[i].enabled && element->box().contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns whether an enabled button lies under the point, even if it already had the focus; the
// sound comes only with a change.
bool PauseMenu::hover(float x, float y) {
    const int hit = button_at(x, y);
    if (hit >= 0 && hit != cursor_) {
        move_cursor(hit);
    }
    return hit >= 0;
}

PauseMenu::Result PauseMenu::tap(float x, float y) {
    const int hit = button_at(x, y);
    if (hit < 0) {
        return Result::none;
    }
    // The first tap on another button just focuses it, and a second one chooses it. The button
    // already in focus answers to a single tap.
    if (hit != cursor_) {
        hover(x, y);
        return Result::none;
    }
    sounds_.push_back("ok");
    return choose();
}

void PauseMenu::draw(SDL_Renderer* renderer, const SDL_FRect& rect) {
    (void)renderer;
    const menu::MenuScene* scene = current_scene();
    if (!scene || !renderer_) {
        return;
    }
    // A scene's pictures are uploaded once, when it becomes the one drawn.
    if (renderer_->scene() != scene) {
        renderer_->set_scene(scene);
    }
    // The focused plate fades in and out over the plain one, but its caption stays whole: drawn
    // through the fade, the light caption below would show through the dark one and read as a
    // disabled item.
    pictures_.clear();
    captions_.clear();
    // Sorts an element into the picture and caption lists by its two strengths; zero leaves it out
    // of that list, and a name the page lacks is ignored.
    auto add = [&](const std::string& name, float picture_alpha, float caption_alpha) {
        const menu::Element* element = find_element(*scene, name);
        if (!element) {
            return;
        }
        if (picture_alpha > 0) {
            pictures_.push_back({.element = element, .alpha = picture_alpha});
        }
        if (caption_alpha > 0) {
            captions_.push_back({.element = element, .alpha = caption_alpha});
        }
    };
    add("bg1", 1, 0);
    add("bg", 1, 0);
    if (confirming_) {
        add("exit_message", 0, 1);
    }
    const std::span<const Button> rows = row();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool focused = static_cast<int>(i) == cursor_;
        const float alpha = rows[i].enabled ? 1.0f : 0.5f;
        add(element_name(rows[i].name), alpha, focused ? 0.0f : alpha);
        if (focused) {
            add(element_name(rows[i].name, "_sel"), blink_, 1);
        }
    }
    // Two passes put the captions above all the plates, whatever order the elements were added in.
    renderer_->draw_elements(pictures_, {.images = true, .text = false}, rect);
    renderer_->draw_elements(captions_, {.images = false, .text = true}, rect);
}

std::optional<SDL_FRect> PauseMenu::card_box(const SDL_FRect& rect) const {
    const menu::MenuScene* scene = current_scene();
    const menu::Element* card = scene ? find_element(*scene, "bg") : nullptr;
    if (!card) {
        return std::nullopt;
    }
    // Page boxes count up from the bottom of the page.
    const float top = menu::kCanvasHeight - (card->y + card->h);
    return SDL_FRect{rect.x + card->x * rect.w / menu::kCanvasWidth,
                     rect.y + top * rect.h / menu::kCanvasHeight,
                     card->w * rect.w / menu::kCanvasWidth, card->h * rect.h / menu::kCanvasHeight};
}

std::vector<std::string> PauseMenu::take_sounds() {
    // Hands over the queue and leaves it empty, so a sound is reported once.
    return std::exchange(sounds_, {});
}

}  // namespace trov::race
