/*
 * Draws the rows that the page builders made and, beside them, a panel of facts for the open page.
 * `draw_row` picks the look by the row's kind and registers hit areas that carry the row's index,
 * so that a hit leads back to its row. `draw_side` picks the panel by page: the list page reads
 * the saved events through the cursor, the others the edited event. Some panels lean on the
 * builders' layout, such as the order of the list rows, the x of the prize rows and `rows_bottom`,
 * so a row moved there needs a look here too.
 */
#include "screens/event_creator/pages/side_panel.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "game/titles/event_titles.h"
#include "screens/event_creator/entry/text_entry.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/events/event_picture.h"
#include "screens/event_creator/pages/desk.h"
#include "screens/pickers/picker_art.h"

namespace trov::event_creator::side_panel {
namespace {

// The header gives these four numbers to the readers of the hits, so they cannot change here
// alone.
constexpr int kRowHit = 0;
constexpr int kMinusHit = 1;
constexpr int kPlusHit = 2;
constexpr int kButtonHit = 3;

// The label has the first 98 units of the row, the box follows, and the suffix stands right of it.
void draw_input(Desk& desk, Ui& ui, const Row& row, bool selected, float text_y) {
    const UiRect& r = row.rect;
    ui.text(r.x + 6, text_y, Ui::clip(row.label, 90), selected ? colors::kAccent : colors::kText);
    // The row shows the typed text only while the entry is active under this row's key and the
    // keyboard is not open over it; otherwise it shows the stored value.
    const bool edited =
        desk.text.active() && !desk.text.keyboard_open() && desk.text.key() == row.key;
    const float s = row.suffix.empty() ? 0 : Ui::text_width(row.suffix, 1) + 4;
    const float bx = r.x + 98;
    // The box gives way to the suffix. In a row 310 wide with a suffix 20 wide, s is 24 and the
    // box 184: it ends at 282, the suffix runs from 286 to 306, inside the row.
    const float bw = r.w - 102 - s;
    ui.fill_round(bx, r.y + 1, bw, r.h - 4, 3, colors::kBackground);
    ui.frame_round(bx, r.y + 1, bw, r.h - 4, 3, 1,
                   selected || edited ? colors::kAccent : colors::kOutline);
    const std::string shown =
        edited ? Ui::elide(desk.text.typed() + "_", bw - 10) : Ui::clip(row.value, bw - 10);
    ui.text(bx + 5, text_y, shown, colors::kText);
    if (!row.suffix.empty()) {
        ui.text(bx + bw + 4, text_y, row.suffix, colors::kText);
    }
}

// `end` receives the y below the last line. A caller may pass the same variable as `y` and `end`,
// because `y` is a copy and `end` is written only after the loop.
void draw_lines(Ui& ui, const std::string& text, float x, float y, float width, float step,
                Color color, float& end) {
    for (const std::string& line : Ui::wrap(text, width)) {
        ui.text(x, y, line, color);
        y += step;
    }
    end = y;
}

// Takes the event as a parameter, because the list page shows a saved event while `edit.edited`
// may hold another one.
void draw_summary(Desk& desk, Ui& ui, const data::ModEventDef& event) {
    if (!event.races.empty()) {
        desk.art.course_still(desk.app, event.races.front().course, {326, 26, 306, 110}, true, 1);
    }
    float y = 142;
    ui.text(326, y, Ui::clip(event.title, 306), colors::kAccent);
    y += 14;
    // The caption goes beside the first line only, and each line moves `y` on by 11, so a long
    // value pushes down what follows. The width of 230 from x 402 ends at 632, the same edge as
    // the title's 326 + 306.
    const auto line = [&](const char* caption, const std::string& value) {
        const std::vector<std::string> lines = Ui::wrap(value, 230);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == 0) {
                ui.text(326, y, caption, colors::kDim);
            }
            ui.text(402, y, lines[i], colors::kText);
            y += 11;
        }
    };
    if (!event.description.empty()) {
        line("About", event.description);
    }
    line("VI Vedu", game::league_title(desk.data.league_on_disc(event.league)));
    line("Format", event.championship ? "Championship" : "Single races");
    std::string races;
    for (std::size_t i = 0; i < event.races.size(); ++i) {
        races += (i ? ", " : "") + desk.data.course_name(event.races[i].course);
    }
    line("Races", races);
    // Without the lower bound of 0 a negative prize would turn into a huge amount in the unsigned
    // cast: -1 would read as 4294967295.
    line("1st prize", money(static_cast<std::uint32_t>(std::max(event.prizes[0], 0))));
    if (!event.prize_cars.empty()) {
        // `prize_line` brings its own caption, which is cut off here because `line` draws one.
        // This relies on a colon and one space before the cars: in "a: b" the colon is at 1 and
        // the text is taken from 3.
        const std::string text = prize_line(desk, event);
        line(event.prize_cars.size() >= 2 ? "Prize cars" : "Prize car",
             text.substr(text.find(':') + 2));
    }
}

void draw_list_side(Desk& desk, Ui& ui) {
    if (desk.events.empty()) {
        float end = 0;
        draw_lines(ui,
                   "Make your own VI Vedu events: pick the courses, the laps and the cars you "
                   "race, single races or a championship, the prize money and a prize car. VI "
                   "Vedu lists them in the league you choose, ready to enter with your own cars.",
                   326, 30, 306, 12, colors::kDim, end);
        return;
    }
    const int cursor = desk.edit.cursor;
    // Row 0 is "New event" and rows 1 to n are the events, as `list_rows` builds them, hence the
    // minus one. On the back button, which comes after them, nothing is drawn.
    if (cursor >= 1 && cursor <= static_cast<int>(desk.events.size())) {
        draw_summary(desk, ui, desk.events[static_cast<std::size_t>(cursor - 1)]);
    }
}

void draw_event_side(Desk& desk, Ui& ui) {
    const data::ModEventDef& event = desk.edit.edited;
    // The outline is a filled shape one unit larger on each side, so it must be drawn before the
    // panel that covers its middle.
    ui.fill_round(325, 25, 162, 114, 3, colors::kOutline);
    ui.fill(326, 26, 160, 112, colors::kPanel);
    desk.picture.draw(desk.app.renderer, {326, 26, 160, 112}, event, desk.edit.edited_id);
    // Asked after the draw call, since drawing is what may change the picture's texture.
    if (!desk.picture.has_texture()) {
        ui.text_center_in(326, 160, 76, "No picture", colors::kDim);
    }
    ui.fill_round(493, 25, 78.5f, 42.5f, 3, colors::kOutline);
    ui.fill(494, 26, 76.5f, 40.5f, colors::kPanel);
    desk.icon.draw(desk.app.renderer, {494, 26, 76.5f, 40.5f}, event, desk.edit.edited_id);
    // An event with a picture but no icon shows the picture in the icon's box. The null source
    // takes the whole texture, so it is stretched to the box's shape.
    if (!desk.icon.has_texture() && desk.picture.has_texture()) {
        const SDL_FRect box{494, 26, 76.5f, 40.5f};
        SDL_RenderTexture(desk.app.renderer, desk.picture.texture(), nullptr, &box);
    }
    float y = 72.5f;
    // The title may wrap, so the text below starts where it ended: after a title of one line, at
    // 72.5 + 12 + 4 = 88.5.
    draw_lines(ui, event.title, 494, y, 138, 12, colors::kAccent, y);
    y += 4;
    draw_lines(ui, "In VI Vedu: " + game::league_title(desk.data.league_on_disc(event.league)), 494,
               y, 138, 11, colors::kDim, y);
    if (!event.prize_cars.empty()) {
        draw_lines(ui, prize_line(desk, event), 494, y, 138, 11, colors::kDim, y);
    }
    if (event.opponents.empty()) {
        ui.text(494, 128, "No opponents yet", colors::kBad);
    }
}

void draw_race_side(Desk& desk, Ui& ui) {
    const data::ModEventDef& event = desk.edit.edited;
    if (event.races.empty()) {
        return;
    }
    const data::ModEventRace& race = desk.edit.race();
    desk.art.course_still(desk.app, race.course, {10, 28, 228, 76}, true, 1);
    // In a championship the event's opponents are used even if the race has cars of its own. A
    // single race uses its own cars, and falls back to the event's when it has none.
    const bool event_list = event.championship || race.opponents.empty();
    ui.text(256, 30,
            event_list ? "It draws from the event's opponents:" : "It draws from its own cars:",
            colors::kDim);
    const auto& list = event_list ? event.opponents : race.opponents;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ui.text(264 + 188.0f * static_cast<float>(i % 2), 46 + 12.0f * static_cast<float>(i / 2),
                Ui::clip(entry_name(desk, list[i]), 176), colors::kText);
    }
}

void draw_entry_side(Desk& desk, Ui& ui) {
    const auto& list = desk.edit.pool();
    const int index = desk.edit.entry_index;
    // The index can point past the pool, for instance when the pool is empty; the panel then stays
    // blank.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        return;
    }
    const data::ModEventCar& entry = list[static_cast<std::size_t>(index)];
    const int car = desk.data.car_index(entry_car(desk, entry));
    // No icon is drawn for a car the disc lacks (index below 0) or for an entry whose name starts
    // with "tune:"; the facts line below is drawn for both.
    if (car >= 0 && !entry.car.starts_with("tune:")) {
        desk.art.car_icon(desk.app, car_icon_name(desk.data.cars[static_cast<std::size_t>(car)]),
                          {366, 36, 220, 118}, 1, 1);
    }
    // The facts sit in the gap above the left column's part rows, which moves down with the
    // "In the list" row that a list of two or more cars shows.
    const float facts_y = list.size() >= 2 ? 102 : 84;
    ui.text(14, facts_y, entry_facts(desk, entry), colors::kDim);
}

// The icon follows the cursor: on a row of the prize column it shows that row's car, anywhere else
// the first one.
void draw_prize_side(Desk& desk, const std::vector<Row>& rows) {
    const auto& prizes = desk.edit.edited.prize_cars;
    if (prizes.empty()) {
        return;
    }
    const int count = static_cast<int>(prizes.size());
    int shown = 0;
    const int cursor = desk.edit.cursor;
    if (cursor >= 0 && cursor < static_cast<int>(rows.size()) &&
        rows[static_cast<std::size_t>(cursor)].rect.x == 326) {
        // Finds where the prize column begins in the rows, leaving out buttons that share its x.
        int first = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].rect.x == 326 && rows[i].kind != Row::Kind::button) {
                first = static_cast<int>(i);
                break;
            }
        }
        // Counts two rows to a prize car: with the cursor 3 rows after the first, 3 / 2 = 1 picks
        // the second car. Rows past the last car stay on the last one.
        shown = std::min(count - 1, std::max(0, cursor - first) / 2);
    }
    const int car = desk.data.car_index(prizes[static_cast<std::size_t>(shown)].car);
    if (car < 0) {
        return;
    }
    const float top = desk.edit.rows_bottom + 4;
    // The icon takes the gap between the rows and y 312, at most 118 high, and is left out at 40
    // or less. With `rows_bottom` at 228 the height is 80 and the width 80 * 220 / 118, about 149,
    // centred in the 220 wide space.
    const float height = std::min(312 - top, 118.0f);
    if (height > 40) {
        const float width = height * 220 / 118;
        desk.art.car_icon(desk.app, car_icon_name(desk.data.cars[static_cast<std::size_t>(car)]),
                          {366 + (220 - width) / 2, top, width, height}, 1, 1);
    }
}

void draw_rules_side(Desk& desk, Ui& ui) {
    std::vector<std::size_t> entering;
    for (std::size_t i = 0; i < desk.data.cars.size(); ++i) {
        // Leaves out the filters and keeps the list, so this is the field as the event's rules
        // have it, whatever the allowed page was last set to.
        if (may_enter(desk, i, false, true)) {
            entering.push_back(i);
        }
    }
    const std::size_t s = entering.size();
    // For tuned cars `may_enter` turns down each car, so a count of 0 is expected there and is not
    // drawn in the bad colour.
    const bool tuned = desk.edit.edited.cars == 2;
    ui.text(326, 30,
            std::to_string(s) + " of this disc's " + std::to_string(desk.data.cars.size()) +
                " cars may enter,",
            s > 0 || tuned ? colors::kText : colors::kBad);
    ui.text(326, 42,
            tuned ? "and any of them once tuned:" : "as the dealers sell them:", colors::kText);
    // There is room for 44 cells, 22 lines of two. Up to 44 names all fit; from 45 on, 43 are
    // drawn and the last cell, at x 479 and y 58 + 21 * 11 = 289, says how many are left. With 45
    // cars that is "and 2 more".
    const std::size_t names = s >= 45 ? 43 : s;
    for (std::size_t k = 0; k < names; ++k) {
        ui.text(326 + 153.0f * static_cast<float>(k % 2), 58 + 11.0f * static_cast<float>(k / 2),
                Ui::clip(desk.data.cars[entering[k]].name, 145), colors::kDim);
    }
    if (s >= 45) {
        ui.text(479, 289, "and " + std::to_string(s - 43) + " more", colors::kDim);
    }
}

}  // namespace

void draw_row(Desk& desk, Ui& ui, const Row& row, int index, bool selected, HitList& hits,
              const PointerInput& pointer) {
    const UiRect& r = row.rect;
    if (row.kind == Row::Kind::button) {
        ui.button(r, row.label, selected, false, row.accent);
        hits.add(r, kButtonHit, index);
        return;
    }
    if (selected) {
        ui.fill_round(r.x, r.y, r.w, r.h - 2, 4, colors::kHover);
    }
    // The hit area is as high as the highlight, two units less than the row, which leaves a gap
    // between neighbouring rows.
    hits.add({r.x, r.y, r.w, r.h - 2}, kRowHit, index);
    const float text_y = r.y + (r.h - 10) / 2;
    const bool lit = selected || row.accent;
    if (row.kind == Row::Kind::input) {
        draw_input(desk, ui, row, selected, text_y);
    } else if (row.kind == Row::Kind::choice || row.change) {
        // An action row with a `change` function comes here as well and gets arrows like a choice.
        ui.text(r.x + 6, text_y, Ui::clip(row.label, 90), lit ? colors::kAccent : colors::kText);
        value_arrows(ui, {r.x + 98, r.y + 1, r.w - 100, r.h - 4}, row.value, colors::kText, hits,
                     kMinusHit, kPlusHit, index, pointer);
    } else if (row.label.empty()) {
        // Rows without a label show only their value, after "+ " unless the row is plain, as the
        // names on the allowed page are.
        const std::string text = row.plain ? row.value : "+ " + row.value;
        ui.text(r.x + 6, text_y, Ui::clip(text, r.w - 12),
                selected || (row.accent && !row.plain) ? colors::kAccent : colors::kText);
    } else {
        const bool list = desk.edit.page == Page::list;
        // Where the value starts. On the list page the label is an event's title and gets the
        // wider share: in a row of 310 the value starts 180 in, elsewhere 92.
        const float m = list ? r.w - 130 : 92;
        ui.text(r.x + 6, text_y, Ui::clip(row.label, m - 8), lit ? colors::kAccent : colors::kText);
        ui.text(r.x + 6 + m, text_y, Ui::clip(row.value, r.w - m - 12),
                list ? colors::kDim : colors::kText);
    }
}

// Pages without a case, such as the points page, get no panel.
void draw_side(Desk& desk, Ui& ui, const std::vector<Row>& rows) {
    switch (desk.edit.page) {
    case Page::list:
        draw_list_side(desk, ui);
        break;
    case Page::event:
        draw_event_side(desk, ui);
        break;
    case Page::race:
        draw_race_side(desk, ui);
        break;
    case Page::pool: {
        const std::size_t n = desk.edit.pool().size();
        // The number here is plain text, while adding a car checks `EditState::kMaxPool`; a change
        // of that limit has to reach this line too.
        ui.text(326, 30, std::to_string(n) + " of at most 32 cars:", colors::kText);
        break;
    }
    case Page::entry:
        draw_entry_side(desk, ui);
        break;
    case Page::prizes:
        draw_prize_side(desk, rows);
        break;
    case Page::rules:
        draw_rules_side(desk, ui);
        break;
    case Page::allowed: {
        const auto& allowed = desk.edit.edited.allowed;
        ui.text(326, 30,
                allowed.empty() ? std::string("No list: any car may enter")
                                : std::to_string(allowed.size()) + " of at most " +
                                      std::to_string(desk.data.list_capacity()) + " cars:",
                colors::kText);
        break;
    }
    default:
        break;
    }
}

}  // namespace trov::event_creator::side_panel
