#pragma once

#include <string>

#include <SDL3/SDL_rect.h>

namespace trov {

class App;
class Catalogue;
class PickerArt;
class Ui;
struct CustomSummary;
struct QuickEvent;

/// The picture of a course framed in `rect`: its still and logo, else its map, else its name.
/// A licence course ("L_...") shows the course it is cut from.
void draw_course_art(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                     const std::string& course, const SDL_FRect& rect);

/// What the right-hand panel of the list and setup pages tells about an event run as `code` on
/// `course`; the list page (`from_list`) adds its opponents and the last race's line.
struct EventInfo {
    const QuickEvent& event;
    std::string code;
    std::string course;
    bool from_list = false;
    const std::string& last_result;
};

void draw_event_info(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                     const EventInfo& info);
/// The panel of a custom race on the list page.
void draw_custom_info(App& app, Ui& ui, PickerArt& art, const Catalogue& catalogue,
                      const CustomSummary& summary);

}  // namespace trov
