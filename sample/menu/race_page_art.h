#pragma once

#include <string>

namespace trov::sample {

class MenuSetWriter;
class PageWriter;

/// A series page's marks: the place won in each race, its course, and the focused race's notes.
void add_series_art(PageWriter& page);
/// A line on the series page's bar, where the focused race's notes stand, for its last item: one
/// that runs no race of its own, whose notes the career would draw there.
void add_bar_note(PageWriter& page, const std::string& text);
/// A league page's frames for the races of a series, with the place won in each.
void add_league_art(PageWriter& page);
/// The row of the focused series on a league page, shown by its layer `layer` ("s_" + key): a
/// frame for each of its races. The series' item bears the code of its championship or first race.
void add_series_status(PageWriter& page, const std::string& layer);
/// An entry page's prize list and rules, and the expert rules' line.
void add_entry_art(PageWriter& page);
/// The page "00cmn/car_reguration" that an entry page opens: the cars the event admits, listed by
/// the career, or a line saying that any car may enter.
void add_regulation_page(MenuSetWriter& set);
/// A licence page's cup beside each test; `cup_id` names the licence in the cups' widgets.
void add_licence_art(PageWriter& page, const std::string& cup_id);

}  // namespace trov::sample
