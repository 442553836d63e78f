/*
 * Builds the rows of the prize page from the event being edited: money on the left, prize cars on
 * the right. prize_rows runs the two builders and then adds the editing buttons. The rows are a
 * snapshot: their text and captured indices come from desk.edit.edited at build time, while their
 * callbacks write back to that same event. Choosing a car goes through open_prize, which notes the
 * slot in desk.edit before it opens the car picker. prize_line turns the same prize list into one
 * line of text.
 */
#include <algorithm>

#include "app/ui/ui.h"
#include "game/data/zv_data.h"
#include "screens/event_creator/entry/text_entry.h"
#include "screens/event_creator/events/creator_data.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/event_creator/pages/desk.h"

namespace trov::event_creator {
namespace {

// Leaves the unit off because the money rows carry " Cr." as their suffix. The cut of 4 relies on
// money() ending its text with exactly those four characters.
std::string grouped(std::int32_t value) {
    // Clamped before the cast, as a negative value would turn into a huge unsigned one.
    const std::string text = money(static_cast<std::uint32_t>(std::max(value, 0)));
    return text.substr(0, text.size() - 4);  // without " Cr."
}

std::string winning(const data::ModEventDef& event) {
    if (event.championship) {
        return "winning the championship";
    }
    return event.races.size() == 1 ? "winning the race" : "winning every race";
}

std::string prize_hint(const data::ModEventDef& event) {
    const std::string w = winning(event);
    // Tested before the car count: outside a championship, two or more races mean the prize is
    // given once, however many cars are listed.
    if (!event.championship && event.races.size() >= 2) {
        return "Given once, for " + w;
    }
    if (event.prize_cars.size() >= 2) {
        return "The roulette picks one for " + w +
               ", every time (a car listed twice comes up twice as often)";
    }
    return "One car: given once, for " + w + ". More: the roulette picks one every time";
}

// A slot equal to the list's size stands for a new car. It matches no entry, so the picker opens
// at car 0 and paint 0.
void open_prize(Desk& desk, int slot) {
    desk.edit.prize_slot = slot;
    const auto& prizes = desk.edit.edited.prize_cars;
    int car = 0;
    int paint = 0;
    if (slot >= 0 && slot < static_cast<int>(prizes.size())) {
        const data::ModEventPrize& prize = prizes[static_cast<std::size_t>(slot)];
        car = desk.data.car_index(prize.car);
        // The prize stores a color id but the picker is opened with an index, hence the lookup. A
        // negative paint means random and opens at index 0.
        paint = prize.paint >= 0 ? desk.data.career->color_index(prize.car, prize.paint) : 0;
    }
    open_cars(desk, Pick::prize, car, paint);
}

void add_money_rows(Desk& desk, std::vector<Row>& rows) {
    data::ModEventDef& event = desk.edit.edited;
    // Six rows of 18 from y 26: the last sits at 26 + 5 * 18 = 116 and ends at 134, where the
    // bonus row begins.
    for (int i = 0; i < 6; ++i) {
        const std::string place = ordinal(i + 1);
        const std::string key = "prize" + std::to_string(i);
        rows.push_back(
            {.kind = Row::Kind::input,
             .key = key,
             .suffix = " Cr.",
             .label = place + " place",
             .value = grouped(event.prizes[static_cast<std::size_t>(i)]),
             .hint = "Up to " + money(desk.data.prize_cap) + ", what this disc's races pay",
             .rect = {8, 26 + 18.0f * static_cast<float>(i), 310, 18},
             .press = [&desk, i, place, key] {
                 // The place and key are captured by value because the loop's strings are gone by
                 // the time of a press. The prize's address is taken at the press, from the event
                 // as it is then.
                 desk.text.begin_number(desk.app, place + " place prize", key,
                                        &desk.edit.edited.prizes[static_cast<std::size_t>(i)],
                                        desk.data.prize_cap, desk.pad_driven);
             }});
    }
    if (!event.championship) {
        return;
    }
    rows.push_back({.kind = Row::Kind::input,
                    .key = "bonus",
                    .suffix = " Cr.",
                    .label = "Champion's bonus",
                    .value = grouped(event.bonus),
                    .hint = "Up to " + money(desk.data.bonus_cap),
                    .rect = {8, 134, 310, 18},
                    .press = [&desk] {
                        desk.text.begin_number(desk.app, "Champion's bonus", "bonus",
                                               &desk.edit.edited.bonus, desk.data.bonus_cap,
                                               desk.pad_driven);
                    }});
    rows.push_back({.kind = Row::Kind::action,
                    .label = "Points",
                    .value = points_summary(event),
                    .hint = "{Cross}: the points each place scores in a round",
                    .rect = {8, 160, 310, 18},
                    .press = [&desk] { desk.edit.open_sub(Page::points); }});
}

// Gives each prize car two rows, 36 high together, then a row for adding one while the list is
// below its limit. The callbacks hold the index k, so after a removal the rows must be built again
// before another is used: the later cars have moved down by one.
void add_prize_car_rows(Desk& desk, std::vector<Row>& rows) {
    const data::ModEventDef& event = desk.edit.edited;
    const game::ZvData& career = *desk.data.career;
    const std::string hint = prize_hint(event);
    float y = 26;
    for (std::size_t k = 0; k < event.prize_cars.size(); ++k) {
        const data::ModEventPrize& prize = event.prize_cars[k];
        rows.push_back({.kind = Row::Kind::action,
                        .label = k == 0 ? "Prize car" : "or",
                        .value = desk.data.car_name(prize.car),
                        .hint = hint + "  {Cross}: another car   {Left/Right}: none",
                        .rect = {326, y, 306, 18},
                        .change =
                            [&desk, k](int) {
                                auto& cars = desk.edit.edited.prize_cars;
                                cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(k));
                                desk.edit.changed();
                            },
                        .press = [&desk, k] { open_prize(desk, static_cast<int>(k)); }});
        const int n = career.color_count(prize.car);
        // Here -1 is random and 0 to n - 1 are the car's colors.
        const int p = prize.paint < 0 ? -1 : career.color_index(prize.car, prize.paint);
        rows.push_back(
            {.kind = Row::Kind::choice,
             .label = "Its color",
             .value = prize.paint < 0 ? std::string("Random")
                                      : Ui::clip(career.color_name_latin(
                                                     static_cast<std::uint32_t>(prize.paint)),
                                                 150),
             .hint = "The prize car's paint, or one picked at random when it is given",
             .rect = {326, y + 18, 306, 18},
             .change = [&desk, k, n, p](int step) {
                 // Shifted by one so that random is 0 in a cycle of n + 1 choices. With 3 colors,
                 // stepping on from the last (p 2, q 3) gives 4 % 4 = 0, random; stepping back
                 // from random gives (0 + 3) % 4 = 3, stored as the id of color 2.
                 const int q = p + 1;
                 const int next = step > 0 ? (q + 1) % (n + 1) : (q + n) % (n + 1);
                 data::ModEventPrize& edited = desk.edit.edited.prize_cars[k];
                 edited.paint = next == 0 ? -1 : desk.data.career->color_id(edited.car, next - 1);
                 desk.edit.changed();
             }});
        y += 36;
    }
    if (event.prize_cars.size() < prize_car_limit(event)) {
        const bool first = event.prize_cars.empty();
        rows.push_back({.kind = Row::Kind::action,
                        .label = first ? "Prize car" : "",
                        .value = first ? "None" : "Add a car for the roulette",
                        .hint = first ? hint + "  {Cross}: choose" : hint,
                        .rect = {326, y, 306, 18},
                        .press = [&desk] {
                            // The size is read at the press, so the slot is one past the last car
                            // and open_prize takes it as new.
                            open_prize(desk, static_cast<int>(desk.edit.edited.prize_cars.size()));
                        }});
        y += 18;
    }
    // The bottom edge of the last row, which moves with the number of cars: 44 with none listed,
    // as only the "None" row is there.
    desk.edit.rows_bottom = y;
}

}  // namespace

std::string prize_line(const Desk& desk, const data::ModEventDef& event) {
    const auto& cars = event.prize_cars;
    std::string names;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        if (i > 0) {
            // The last name is joined with "or", those before it with commas: "A, B or C".
            names += i + 1 == cars.size() ? " or " : ", ";
        }
        names += desk.data.car_name(cars[i].car);
    }
    return (cars.size() >= 2 ? "Prize cars: " : "Prize car: ") + names;
}

std::vector<Row> prize_rows(Desk& desk) {
    std::vector<Row> rows;
    add_money_rows(desk, rows);
    add_prize_car_rows(desk, rows);
    editing_buttons(desk, rows);
    return rows;
}

}  // namespace trov::event_creator
