/*
 * Builds and animates the row of entries that an arcade picker page shows. `build` reads the entry
 * names from the page's hidden layer, lets the hooks edit them and restores the remembered choice.
 * From then on `move_to` changes the choice and `animate` advances one frame: given a direction it
 * starts a slide, then it moves the springs, the strip and the fades. `icon_at`, `strip_window`
 * and `carousel_parts` only read that state, for hit tests and drawing.
 */
#include "menu/flow/arcade/carousel.h"

#include <algorithm>
#include <cmath>

#include "menu/files/page_names.h"
#include "menu/files/pmb_file.h"
#include "menu/flow/arcade/arcade_choices.h"
#include "menu/flow/hooks/vexlin_hooks.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/menu_set.h"

namespace trov::menu::flow {
namespace {

constexpr float kSpringStiffness = 600;
constexpr float kSpringDamping = -30;
constexpr float kStep = 60;
constexpr float kEntrySpacing = 680;  ///< How far an entry slides out on a move.
constexpr float kStepPitch = 488;     ///< Between two car setting rows.
constexpr float kStepBase = 134.4f;
constexpr float kIconGap = 4;
constexpr int kLeavingFrames = 16;
constexpr int kMovieDelay = 6;

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::ranges::find(list, name) != list.end();
}

// One step of a damped spring, to be called once a frame. From rest at a distance of 680 the pull
// adds 680 * 600 / 60 = 6800, the damping of -30 / 60 halves that to 3400, and the position gains
// 3400 / 60, about 56.7. The damping constant must stay negative, or the speed would grow.
void spring(float& position, float& speed, float target) {
    speed += (target - position) * kSpringStiffness / kStep;
    speed += speed * kSpringDamping / kStep;
    position += speed / kStep;
}

// Stops exactly on the target, so a fade can't overshoot or swing around its end.
float toward(float value, float target, float rate) {
    return value < target ? std::min(value + rate, target) : std::max(value - rate, target);
}

std::string disabled_reason(const std::string& page, const std::string& course,
                            const std::string& entry) {
    const auto& disabled = zv_mode_hooks().arcade_disabled;
    return disabled ? disabled(page, course, entry) : std::string();
}

}  // namespace

std::string course_movie_path(const std::string& entry) {
    return "stream/" + entry + "_full.pss";
}

bool is_code_page(std::string_view page) {
    return page == page::kSelectCourse || page == page::kSelectClass || page == page::kSelectCar ||
           page == page::kSelectCar2p || page == page::kSelectCar2p2 ||
           page == page::kSelectCompulsory;
}

bool is_car_page(std::string_view page) {
    return page == page::kSelectCar || page == page::kSelectCar2p || page == page::kSelectCar2p2;
}

std::string strip_name(std::string_view page) {
    if (page == page::kSelectCourse) {
        return "mini_courses";
    }
    return page == page::kSelectClass ? "mini_classes" : "mini_cars";
}

const Element* element_in(const Layer* layer, std::string_view name) {
    return layer ? find_element(*layer, name) : nullptr;
}

// The reset comes first so that nothing of the last page survives. `page_name` must therefore not
// refer to this object's own `page`.
void Carousel::build(const std::string& page_name, const MenuSet& set, const ArcadeChoices& choices,
                     bool vexlin, std::vector<std::string>* page_entries) {
    *this = {};
    page = page_name;
    const Page* layout = set.page(page).layout();
    const Layer* hidden = layout ? find_layer(layout->layers, kHiddenLayer) : nullptr;
    if (!hidden) {
        return;
    }
    collect_entries(*hidden);
    if (page_entries) {
        *page_entries = entries;
    }
    if (const auto& arcade_entries = zv_mode_hooks().arcade_entries) {
        arcade_entries(page, choices.arcade_mode, choices.arcade_class, entries);
    }
    const auto& class_cars = vexlin_hooks().class_cars;
    // Follows the order of the class list, not of the layer, and a plain name wins over its `_`
    // form: with `a`, `_a` and `_b` on the page, the list b, a, c gives `_b`, `a`.
    if (vexlin && page == page::kSelectCar && class_cars) {
        std::vector<std::string> open;
        for (const std::string& name : class_cars(choices.arcade_class, choices.arcade_course)) {
            if (contains(entries, name)) {
                open.push_back(name);
            } else if (contains(entries, "_" + name)) {
                open.push_back("_" + name);
            }
        }
        entries = std::move(open);
    }
    // `choose_remembered` indexes `entries` unchecked, so an empty list must not reach it.
    if (!entries.empty()) {
        choose_remembered(choices);
    }
    wraps = page == page::kSelectClass;
    numbered_icons_ = vexlin && page == page::kSelectCourse && choices.arcade_mode != "single_race";
    // The slide starts at the bar's centre and `entry_x` at its negative, so their sum is 0 while
    // the entry rests. Without a bar both stay 0 and a move doesn't slide.
    if (const Element* bar = find_element(*hidden, "cross_bar")) {
        slide = bar->x + bar->w * 0.5f;
        has_cross_bar = true;
    }
    slide_target = slide;
    entry_x = -slide;
}

void Carousel::collect_entries(const Layer& hidden) {
    for (const Element& element : hidden.elements) {
        if (is_car_page(page)) {
            if ((element.type & 1) && find_element(hidden, element.name + "_mini")) {
                entries.push_back(element.name);
            }
            continue;
        }
        // `class_a_logo` gives the base `class_a`, which counts only if `class_a_doc` exists too.
        // The size test turns away a bare `_logo`, whose base would be empty.
        if (element.name.size() > 5 && element.name.ends_with("_logo")) {
            std::string base = element.name.substr(0, element.name.size() - 5);
            if (find_element(hidden, base + "_doc")) {
                entries.push_back(std::move(base));
            }
        }
    }
}

void Carousel::choose_remembered(const ArcadeChoices& choices) {
    const std::string& remembered = page == page::kSelectCourse || page == page::kSelectCompulsory
                                        ? choices.arcade_course
                                    : page == page::kSelectClass ? choices.arcade_class
                                                                 : choices.arcade_car;
    // `index_` is still 0 from the reset, so a remembered name that isn't offered falls back to
    // the first entry.
    if (const auto found = std::ranges::find(entries, remembered); found != entries.end()) {
        index_ = static_cast<int>(found - entries.begin());
    }
    // A course for dirt cars has no road classes, and a road course no dirt class.
    if (page == page::kSelectClass && zv_mode_hooks().arcade_disabled &&
        !disabled_reason(page, choices.arcade_course, entries[index_]).empty()) {
        // If the other class isn't listed, the refused choice stays.
        const std::string other = entries[index_] == "class_dirt" ? "class_c" : "class_dirt";
        if (const auto found = std::ranges::find(entries, other); found != entries.end()) {
            index_ = static_cast<int>(found - entries.begin());
        }
    }
}

std::optional<std::string> Carousel::animate(int direction, int old, const Layer* hidden,
                                             int arcade_colour) {
    if (entries.empty()) {
        return std::nullopt;
    }
    const int count = static_cast<int>(entries.size());
    if (direction != 0) {
        // `index_` already holds the new choice, so the old one is found by stepping back: with 5
        // entries, index 0 and direction 1, (5 - 1 + 0) % 5 gives 4. A tap can jump several
        // places, so it has to pass `old`.
        const int left = old >= 0 ? old : ((count - direction + index_) % count + count) % count;
        // Must come before `entry_x` and `frames` are reset below. An entry left after 12 frames
        // starts its fade-out from 0.5.
        leaving.push_back({entries[left], entry_x, std::min(frames / 24.0f, 1.0f), kLeavingFrames});
        if (has_cross_bar) {
            // With the bar's centre at 320, direction 1 puts the target at -360 and `entry_x` at
            // 360. The slide is still at 320, so the sum starts at 680 and springs to 0, while the
            // entry left behind, with x -320, goes from 0 to -680.
            slide_target += -kEntrySpacing * static_cast<float>(direction);
        }
        entry_x = -slide_target;
        frames = 0;
        movie_frames = 0;
        pulse = 1;
    } else {
        // The twelfth drop of 1/15 would reach 0.2, so the pulse repeats every 12 frames.
        pulse -= 1 / 15.0f;
        if (pulse < 0.25f) {
            pulse = 1;
        }
    }
    spring(slide, slide_speed, slide_target);
    scroll_strip(hidden);
    age_leaving();
    ++frames;
    ++age;
    if (direction != 0) {
        colour_scroll = 0;
    }
    colour_scroll += 0.3f * (static_cast<float>(arcade_colour) - colour_scroll);
    ease_car_steps();
    // Tested for equality, so a path is answered once per move, in the sixth call counting the one
    // that moved. Moving again sooner restarts the count, and skimming through the entries starts
    // no movie.
    if (++movie_frames == kMovieDelay &&
        (page == page::kSelectCourse || page == page::kSelectClass) &&
        entries[index_] != "guest_garage") {
        return course_movie_path(entries[index_]);
    }
    return std::nullopt;
}

void Carousel::scroll_strip(const Layer* hidden) {
    const Element* strip = element_in(hidden, strip_name(page));
    const Element* icon = strip ? element_in(hidden, strip_icon(entries.front(), hidden)) : nullptr;
    if (!icon) {
        return;
    }
    const float pitch = icon->w + kIconGap;
    const float row = static_cast<float>(entries.size()) * pitch - kIconGap;
    const float left = (kCanvasWidth - strip->w) / 2;
    const float selected = pitch * static_cast<float>(index_);
    // Twenty icons 40 wide make a pitch of 44 and a row of 876. In a strip 400 wide, entry 3 keeps
    // the row at `left`, entry 10 is centred at left + 200 - 460, and entry 16, with only 132
    // after it, pins the row's end to the strip's end at left - 476.
    float target = left + strip->w / 2 - (icon->w / 2 + selected);
    if (row <= strip->w) {
        target = left + (strip->w - row) / 2;
    } else if (selected < strip->w / 2) {
        target = left;
    } else if (pitch * static_cast<float>(static_cast<int>(entries.size()) - index_ - 1) <
               strip->w / 2) {
        target = left + strip->w - row;
    }
    strip_scroll += 0.3f * (target - strip_scroll);
}

void Carousel::age_leaving() {
    // Alpha runs out after about 15 frames and life after 16, so an entry has faded before it is
    // erased.
    for (LeavingEntry& entry : leaving) {
        entry.alpha = std::max(entry.alpha - 1 / 15.0f, 0.0f);
        --entry.life;
    }
    std::erase_if(leaving, [](const LeavingEntry& entry) { return entry.life <= 0; });
}

void Carousel::ease_car_steps() {
    // Step 2 settles at 488 + 134.4 = 622.4, each further step 488 beyond. Blur and strip both
    // take 30 frames for their full range.
    const bool settings = car_step_ >= 2;
    blur = toward(blur, settings ? 2.0f : 0.0f, 1 / 15.0f);
    const float target =
        settings ? static_cast<float>(car_step_ - 1) * kStepPitch + kStepBase : 0.0f;
    spring(step_slide, step_slide_speed, target);
    strip_alpha = toward(strip_alpha, settings ? 0.0f : 1.0f, 1 / 30.0f);
}

int Carousel::icon_at(float x, float y, const Layer* hidden) const {
    const Element* strip = element_in(hidden, strip_name(page));
    // Taps count only while the car settings are closed and the strip is at least half faded in.
    if (entries.empty() || car_step_ > 1 || strip_alpha < 0.5f || !strip) {
        return -1;
    }
    if (Box window; strip_window(hidden, window) && (x < window.x || x > window.x + window.w)) {
        return -1;
    }
    const float centre = strip->y + strip->h / 2;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Element* icon = element_in(hidden, strip_icon(entries[i], hidden));
        if (!icon) {
            continue;
        }
        // Agrees with `scroll_strip` as long as the icons share the first one's width. A tap in
        // the gap between two icons hits neither.
        const float left = strip_scroll + static_cast<float>(i) * (icon->w + kIconGap);
        if (left <= x && x <= left + icon->w && std::abs(y - centre) <= icon->h / 2) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Carousel::strip_window(const Layer* hidden, Box& window) const {
    const Element* strip = element_in(hidden, strip_name(page));
    const Element* icon = strip && !entries.empty()
                              ? element_in(hidden, strip_icon(entries.front(), hidden))
                              : nullptr;
    // `window` is left untouched when the answer is false.
    if (!icon || strip->w >= static_cast<float>(entries.size()) * (icon->w + kIconGap) - kIconGap) {
        return false;
    }
    window = {(kCanvasWidth - strip->w) / 2, 0, strip->w, kCanvasHeight};
    return true;
}

std::string Carousel::entry_image(const std::string& entry, const Layer* hidden) const {
    const auto& arcade_image = zv_mode_hooks().arcade_image;
    const std::string image = arcade_image ? arcade_image(entry) : std::string();
    if (image.empty()) {
        return entry;
    }
    // The `_` form is used only when the layer has it and lacks the plain image. Without a layer
    // the plain name is returned.
    if (!hidden || find_element(*hidden, image) || !find_element(*hidden, "_" + image)) {
        return image;
    }
    return "_" + image;
}

std::string Carousel::strip_icon(const std::string& entry, const Layer* hidden) const {
    const std::string base = entry_image(entry, hidden);
    if (numbered_icons_ && element_in(hidden, base + "_mini1")) {
        return base + "_mini1";
    }
    return base + "_mini";
}

std::vector<std::string> Carousel::carousel_parts(const std::string& entry, const Layer* hidden,
                                                  const ArcadeChoices& choices) const {
    std::vector<std::string> parts;
    if (page == page::kSelectCourse) {
        parts = {entry, entry + "_logo", entry + "_doc", "arrow"};
    } else if (page == page::kSelectClass) {
        parts = {entry + "_logo", entry + "_doc", "arrow"};
    } else if (is_car_page(page)) {
        parts = {entry_image(entry, hidden), "handling", "speed", "acceleration"};
    } else {
        parts = {entry,   entry + "_logo", entry + "_doc", "arrow", "record",
                 "first", "second",        "third",        "power", "weight"};
    }
    if (const std::string reason = disabled_reason(page, choices.arcade_course, entry);
        !reason.empty()) {
        // The reason serves as an element name in place of the entry's `_doc`. Car parts have no
        // `_doc`, so there only `disabled` is added.
        std::ranges::replace(parts, entry + "_doc", reason);
        parts.push_back("disabled");
    }
    return parts;
}

}  // namespace trov::menu::flow
