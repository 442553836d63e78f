/*
 * Keeps the list of cars as indices into the database and draws the part in view. fill reads
 * names, makers and sort keys once into vectors indexed by car, while rows_ holds car indices in
 * display order, so sorting rearranges rows_ alone. A row number and a car index are therefore
 * different things: selected_ and top_ are rows, names_ and keys_ take cars. The methods that move
 * the selection or the view end in clamp_top, which keeps the first row in range.
 */
#include "screens/database/car_list.h"

#include <algorithm>
#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/cars/dealer.h"
#include "game/career/zv_mode.h"
#include "game/state/career_texts.h"
#include "screens/database/database_text.h"

namespace trov {
namespace {

// In the order of Sort, whose value is the index.
constexpr const char* kSortNames[CarList::kSorts] = {"maker", "name", "power", "price", "year"};
constexpr std::string_view kHiddenLabels = "sample";
constexpr float kListX = 6;
constexpr float kListWidth = 232;
constexpr float kRightColumn = 80;
constexpr Color kFocusedRow = colors::kPanel;
constexpr Color kSelectedRow = colors::kHover;

unsigned catalogue_power(const data::CarDatabase& database, const data::Car& car) {
    const std::optional<data::Engine> engine =
        database.engine(data::part_id(car.parts, data::TableId::engine));
    return engine ? engine->power_ps : 0;
}

}  // namespace

ListMetrics ListMetrics::of(bool phone) {
    const float row_height = phone ? 22 : 15;
    // The whole rows that fit are shown: 295 / 22 gives 13 on a phone, 300 / 15 gives 20
    // otherwise.
    return {
        .row_height = row_height,
        .visible_rows = static_cast<int>((phone ? 295 : 300) / row_height),
        .top = phone ? 45.0f : 40.0f,
        .button_height = phone ? 20.0f : 15.0f,
    };
}

const char* CarList::sort_name(Sort order) {
    return kSortNames[static_cast<int>(order)];
}

void CarList::fill(const data::CarDatabase& database, const game::ZvMode& mode,
                   const text::JisTable* jis, int visible_rows) {
    for (std::size_t i = 0; i < database.cars.size(); ++i) {
        const data::Car& car = database.cars[i];
        // Names, makers and keys are appended for hidden cars too, so that their positions match
        // the database's car indices.
        names_.push_back(database_ascii(car.name, jis));
        makers_.push_back(database_ascii(car.maker_name, jis));
        keys_.push_back({
            .power = catalogue_power(database, car),
            .price = mode.dealer.car_price(car.label),
            .not_sold = (mode.dealer.car_flags(car.label) & game::car_flag::kNotSold) != 0,
            .year = car.year,
        });
        if (!car.label.starts_with(kHiddenLabels)) {
            rows_.push_back(i);
        }
    }
    sort(visible_rows);
    choose(0, false, visible_rows);
}

// Power and price put the largest first, maker and year the smallest, so a year of 0 leads. Ties
// fall back to the name.
bool CarList::goes_first(std::size_t a, std::size_t b) const {
    const Keys& ka = keys_[a];
    const Keys& kb = keys_[b];
    switch (order_) {
    case Sort::maker:
        if (makers_[a] != makers_[b]) {
            return makers_[a] < makers_[b];
        }
        break;
    case Sort::power:
        if (ka.power != kb.power) {
            return ka.power > kb.power;
        }
        break;
    case Sort::price:
        if (ka.price != kb.price) {
            return ka.price > kb.price;
        }
        break;
    case Sort::year:
        if (ka.year != kb.year) {
            return ka.year < kb.year;
        }
        break;
    case Sort::name:
        break;
    }
    return names_[a] < names_[b];
}

void CarList::sort(int visible_rows) {
    const bool any = !rows_.empty();
    // Remembers the car rather than the row, as sorting can give the same row number to another
    // car.
    const std::size_t selected_row =
        any ? rows_[static_cast<std::size_t>(std::clamp(selected_, 0, count() - 1))] : 0;
    std::ranges::stable_sort(rows_,
                             [this](std::size_t a, std::size_t b) { return goes_first(a, b); });
    selected_ = -1;
    const auto found = std::ranges::find(rows_, selected_row);
    choose(any ? static_cast<int>(found - rows_.begin()) : 0, true, visible_rows);
}

void CarList::next_order(int visible_rows) {
    order_ = static_cast<Sort>((static_cast<int>(order_) + 1) % kSorts);
    sort(visible_rows);
}

bool CarList::choose(int index, bool keep_visible, int visible_rows) {
    // Compares the index as passed, before clamping, so an index outside the list counts as a
    // move.
    const bool moved = index != selected_;
    // Short lists are handled apart, since std::clamp needs an upper bound that is not below the
    // lower one, and an empty list would give -1.
    selected_ = count() < 2 ? 0 : std::clamp(index, 0, count() - 1);
    if (keep_visible) {
        if (selected_ < top_) {
            top_ = selected_;
        } else if (selected_ >= top_ + visible_rows) {
            // With 20 rows in view from row 0, selecting row 25 sets the top to 6, which shows
            // rows 6 to 25.
            top_ = selected_ - visible_rows + 1;
        }
    }
    clamp_top(visible_rows);
    return moved;
}

void CarList::clamp_top(int visible_rows) {
    top_ = std::clamp(top_, 0, std::max(count() - visible_rows, 0));
}

void CarList::scroll_rows(int rows, int visible_rows) {
    top_ -= rows;
    clamp_top(visible_rows);
}

void CarList::drag_to(float dy, const ListMetrics& metrics) {
    // Counts from the top row at the start of the drag, so rounding does not add up over events.
    // From row 10 with rows 15 high, a dy of -33 gives 10 + 2.2, so row 12.
    top_ = static_cast<int>(std::lround(static_cast<float>(drag_top_) - dy / metrics.row_height));
    clamp_top(metrics.visible_rows);
}

std::string CarList::right_column(std::size_t car) const {
    const Keys& keys = keys_[car];
    switch (order_) {
    case Sort::year:
        return keys.year != 0 ? std::to_string(keys.year) : "--";
    case Sort::price:
        // A car that is not sold still sorts by its price, though the price is not shown.
        return keys.not_sold ? "not sold" : game::format_credits(keys.price) + " Cr";
    case Sort::power:
        return keys.power != 0 ? strprintf("%u PS", keys.power) : "--";
    case Sort::maker:
    case Sort::name:
        break;
    }
    return makers_[car];
}

void CarList::render(Ui& ui, HitList& hits, const ListMetrics& metrics, bool detail_focus) const {
    const float height = metrics.row_height * static_cast<float>(metrics.visible_rows);
    // Covers the space below the last row as well, so a drag begun there still moves the list.
    hits.add({kListX, metrics.top, kListWidth, height}, list_hit);
    for (int i = 0; i < metrics.visible_rows && top_ + i < count(); ++i) {
        const int r = top_ + i;
        const std::size_t car = rows_[static_cast<std::size_t>(r)];
        const float y = metrics.top + static_cast<float>(i) * metrics.row_height;
        const float text_y = y + (metrics.row_height - 9) / 2;
        if (r == selected_) {
            ui.fill_round(kListX, y, kListWidth, metrics.row_height - 1, 3,
                          detail_focus ? kFocusedRow : kSelectedRow);
        }
        const std::string right = Ui::clip(right_column(car), kRightColumn);
        ui.text_right(234, text_y, right, colors::kDim);
        // The right text ends at 234 and the name starts at 10: a right text 50 wide begins at 184
        // and leaves the name 168, up to 178.
        const float room = kListWidth - std::min(Ui::text_width(right), kRightColumn) - 14;
        ui.text(10, text_y, cut_to_width(names_[car], room),
                r == selected_ ? colors::kAccent : colors::kText);
        hits.add({kListX, y, kListWidth, metrics.row_height}, row_hit, r);
    }
    if (count() > metrics.visible_rows) {
        ui.scrollbar({kListX, metrics.top, 236, height},
                     metrics.row_height * static_cast<float>(count()),
                     metrics.row_height * static_cast<float>(top_));
    }
}

}  // namespace trov
