#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menu/files/element.h"

namespace trov::menu {
struct Layer;
}

namespace trov::menu::flow {

class MenuSet;
struct ArcadeChoices;

/// The movie that plays behind an entry of the course and class pickers, and that their preview
/// element shows while it plays.
std::string course_movie_path(const std::string& entry);

/// The arcade's item-less picker pages become a row of small icons along a strip, with the current
/// entry drawn large, sliding in from the side when the choice moves. This is that row's state and
/// its animation; the arcade flow moves it and the draw list draws it. A plain value.
class Carousel {
public:
    struct LeavingEntry {
        std::string name;
        float x = 0;  ///< Its `entry_x` when it was left.
        float alpha = 0;
        int life = 0;  ///< Frames left.
    };

    std::string page;
    std::vector<std::string> entries;  ///< Names of the hidden layer's entries, in strip order.
    bool wraps = false;
    float strip_scroll = 0;  ///< x of the first icon.
    float pulse = 1;         ///< Of the current icon.
    float slide = 0;         ///< Of the entries' elements: a spring.
    float slide_speed = 0;
    float slide_target = 0;
    int frames = 0;        ///< Since the last move.
    int movie_frames = 0;  ///< Since the last move, for the background movie.
    int age = 0;           ///< Since the carousel was built.
    float step_slide = 0;  ///< Of the car setting rows: a spring.
    float step_slide_speed = 0;
    float strip_alpha = 1;
    bool has_cross_bar = false;
    float colour_scroll = 0;  ///< Glides after the chosen colour.
    float blur = 0;           ///< Over the 3D car while its settings show, 0 to 2.
    float entry_x = 0;        ///< Of the current entry; always -`slide_target`.
    std::vector<LeavingEntry> leaving;

    /// Built afresh for a page of `set`; without a hidden layer it stays empty.
    /// `page_entries`, when given, gets the page's own entries, before the career edits them.
    void build(const std::string& page_name, const MenuSet& set, const ArcadeChoices& choices,
               bool vexlin, std::vector<std::string>* page_entries = nullptr);

    /// One frame. `old` is the index before a tap, else -1. Answers the background movie to play
    /// once a course or class choice has settled.
    std::optional<std::string> animate(int direction, int old, const Layer* hidden,
                                       int arcade_colour);

    /// -1 for none.
    int icon_at(float x, float y, const Layer* hidden) const;

    /// The strip's clip window, when the icons are wider than the strip.
    bool strip_window(const Layer* hidden, Box& window) const;

    /// Element names of an entry's picture and strip icon, and of all its parts.
    std::string entry_image(const std::string& entry, const Layer* hidden) const;
    std::string strip_icon(const std::string& entry, const Layer* hidden) const;
    std::vector<std::string> carousel_parts(const std::string& entry, const Layer* hidden,
                                            const ArcadeChoices& choices) const;

    const std::string* current() const {
        return index_ >= 0 && index_ < static_cast<int>(entries.size()) ? &entries[index_]
                                                                        : nullptr;
    }

    /// The chosen entry's place in `entries`.
    int index() const { return index_; }
    /// The choice moves to the entry at `place`; the next `animate` slides it in.
    void move_to(int place) { index_ = place; }

    /// Of the car page: 1 the car, then its settings.
    int car_step() const { return car_step_; }
    void show_car_step(int step) { car_step_ = step; }

private:
    void collect_entries(const Layer& hidden);
    void choose_remembered(const ArcadeChoices& choices);
    void scroll_strip(const Layer* hidden);
    void age_leaving();
    void ease_car_steps();

    int index_ = 0;
    int car_step_ = 1;
    bool numbered_icons_ = false;  ///< The Vexlin course strip of modes but the single race.
};

bool is_code_page(std::string_view page);
bool is_car_page(std::string_view page);
std::string strip_name(std::string_view page);

/// The first element of that name in the layer, or null, also without a layer.
const Element* element_in(const Layer* layer, std::string_view name);

}  // namespace trov::menu::flow
