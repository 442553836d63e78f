#include <algorithm>
#include <cctype>

#include "app/app.h"
#include "app/ui/colors.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/quick_race/quick_race_screen.h"

namespace trov {
namespace {

constexpr Color kSelectionBar{52, 58, 82};
constexpr Color kDarkPanel{28, 30, 38};
constexpr int kListRows = 19;
constexpr const char* kTitle = "QUICK RACE";

Color rgb_color(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
            static_cast<std::uint8_t>((rgb >> 16) & 0xFF)};
}

bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

/// Licence courses share the picture of the course they are cut from: "L_" and the number at the
/// end go, and with the number any letter that follows it.
std::string picture_id(const std::string& course) {
    if (!course.starts_with("L_")) {
        return course;
    }
    std::string id = course.substr(2);
    while (!id.empty()) {
        const char last = id.back();
        const bool after_digit = id.size() >= 2 && digit(id[id.size() - 2]);
        if (!digit(last) && !after_digit) {
            break;
        }
        id.pop_back();
    }
    return id;
}

}  // namespace

void QuickRaceScreen::render(App& app, Ui& ui) {
    if (!initialised_) {
        init(app);
    }
    ui.clear();
    hits_.clear();
    if (!error_.empty()) {
        render_error(ui);
        return;
    }
    switch (page_) {
    case car_page:
        car_picker_.render(app, ui);
        return;
    case course_page:
        course_picker_.render(app, ui, art_);
        return;
    case setup_page:
        render_setup(app, ui);
        break;
    case custom_page:
        render_custom(app, ui);
        break;
    default:
        render_list(app, ui);
        break;
    }
    if (naming_) {
        render_naming(ui);
    }
}

void QuickRaceScreen::render_error(Ui& ui) {
    ui.header(kTitle, "");
    ui.text_center(150, error_, colors::kBad);
    footer_actions(ui, "", {{"{Triangle}: back", 1}}, hits_, footer_hit, pointer_);
}

void QuickRaceScreen::render_list(App& app, Ui& ui) {
    ui.header(kTitle, catalogue_.vexlin
                          ? "Any event, any car - practice: nothing goes into the game's save"
                          : "Any event, any car - practice: nothing goes into the VI Vedu save");
    for (int i = 0; i < kListRows; ++i) {
        const int r = list_scroll_ + i;
        if (r >= static_cast<int>(rows_.size())) {
            break;
        }
        const ListRow& row = rows_[static_cast<std::size_t>(r)];
        const float y = 26 + 16.0f * static_cast<float>(i);
        if (row.heading()) {
            ui.text(12, y + 4,
                    row.group < 0 ? std::string("Custom Races")
                                  : catalogue_.categories[static_cast<std::size_t>(row.group)].name,
                    colors::kAccent);
            continue;
        }
        const bool selected = r == list_cursor_;
        if (selected) {
            ui.fill_round(8, y, 310, 15, 3, kSelectionBar);
        }
        hits_.add({8, y, 310, 16}, row_hit, r);
        std::string text;
        if (row.custom == 0) {
            text = "New custom race";
        } else if (row.custom > 0) {
            text = saved_[static_cast<std::size_t>(row.custom - 1)].name;
        } else {
            text = catalogue_.events[static_cast<std::size_t>(row.event)].name;
        }
        ui.text(24, y + 4, Ui::clip(text, 288), selected ? colors::kAccent : colors::kText);
    }
    ui.scrollbar({8, 26, 312, 304}, 16.0f * static_cast<float>(rows_.size()),
                 16.0f * static_cast<float>(list_scroll_));
    if (list_cursor_ >= 0) {
        const int custom = rows_[static_cast<std::size_t>(list_cursor_)].custom;
        if (custom < 0) {
            render_info(app, ui, true);
        } else if (custom == 0) {
            render_custom_info(app, ui, current_summary_);
        } else {
            render_custom_info(app, ui, saved_[static_cast<std::size_t>(custom - 1)]);
        }
    }
    footer_actions(ui, "{Up/Down}: event   {L1}/{R1} or {Left/Right}: category",
                   {{"{Cross}: choose", 0}, {"{Triangle}: back", 1}}, hits_, footer_hit, pointer_);
}

void QuickRaceScreen::render_setup(App& app, Ui& ui) {
    const QuickEvent* event = selected_event();
    ui.header(kTitle, event ? event->name : std::string());
    render_info(app, ui, false);
    int shown = -1;
    int shown_paint = 0;
    if (own_car_) {
        shown = car_;
        shown_paint = paint_;
    } else if (event) {
        shown = catalogue_.find_car(catalogue_.base_car(event->car));
        if (shown < 0) {
            shown = car_;
        }
    }
    ui.fill_round(8, 28, 310, 170, 6, kDarkPanel);
    const bool has_car = shown >= 0 && shown < static_cast<int>(catalogue_.cars.size());
    if (has_car) {
        turntable_.draw(app, {8, 28, 310, 170}, catalogue_.database,
                        catalogue_.cars[static_cast<std::size_t>(shown)], shown_paint, art_);
    }
    if (own_car_ && car_ >= 0) {
        ui.text(16, 204, Ui::clip(catalogue_.cars[static_cast<std::size_t>(car_)].name, 300),
                colors::kText);
        if (const std::string note = car_note(car_); !note.empty()) {
            ui.text(16, 217, Ui::clip(note, 300), colors::kDim);
        }
    } else if (!own_car_ && event) {
        ui.text(16, 204, Ui::clip(catalogue_.car_name(event->car), 300), colors::kText);
    }
    const std::vector<Row> rows = setup_rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        render_setup_row(app, ui, rows[i], static_cast<int>(i));
    }
    if (!last_result_.empty()) {
        ui.text(330, 330, Ui::clip(last_result_, 302), colors::kGood);
    }
    footer_actions(ui, "{Up/Down}: choose   {Left/Right}: change",
                   {{"{Cross}: choose", 0}, {"{Triangle}: events", 1}}, hits_, footer_hit,
                   pointer_);
}

void QuickRaceScreen::render_setup_row(App& app, Ui& ui, Row row, int index) {
    const float y = 234 + 18.0f * static_cast<float>(index);
    const bool selected = index == setup_cursor_;
    if (selected) {
        ui.fill_round(8, y, 310, 17, 4, kSelectionBar);
    }
    hits_.add({8, y, 310, 17}, row_hit, index);
    static constexpr const char* kLabels[] = {"Car",   "Colour", "Transmission",
                                              "Level", "Course", "Start race"};
    const char* label = row == level_row && !catalogue_.vexlin ? "Difficulty" : kLabels[row];
    ui.text(16, y + 4, label,
            selected           ? colors::kAccent
            : row == start_row ? colors::kGood
                               : colors::kText);
    if (row == start_row) {
        return;
    }
    const bool has_car = car_ >= 0 && car_ < static_cast<int>(catalogue_.cars.size());
    std::string value;
    float offset = 0;
    if (row == car_row) {
        if (own_car_ && has_car) {
            const PickerCar& car = catalogue_.cars[static_cast<std::size_t>(car_)];
            if (art_.car_icon(app, car_icon_name(car), {122, y + 1, 26, 14}, 1, 1)) {
                offset = 30;
            }
            value = car.name;
        } else if (!own_car_) {
            const QuickEvent* event = selected_event();
            value = "The test's car: " + catalogue_.car_name(event ? event->car : std::string());
        }
    } else if (row == paint_row) {
        std::vector<PaintInfo> paints;
        if (has_car) {
            paints = car_picker_.paints(app, catalogue_.cars[static_cast<std::size_t>(car_)]);
        }
        const int n = std::max(static_cast<int>(paints.size()), 1);
        const int k = std::clamp(paint_, 0, n - 1);
        if (!paints.empty()) {
            const PaintInfo& paint = paints[static_cast<std::size_t>(k)];
            draw_paint_chip(ui, 122, y + 4, 18, 9, rgb_color(paint.rgb), false);
            offset = 24;
            if (!paint.name.empty()) {
                value = paint.name + "  ";
            }
        }
        value += std::to_string(k + 1) + " of " + std::to_string(n);
    } else if (row == transmission_row) {
        value = manual_ ? "Manual" : "Automatic";
    } else if (row == level_row) {
        value = OpponentGrid::skill_name(level_, catalogue_.vexlin);
    } else if (row == course_row) {
        value = catalogue_.course_name(event_course());
    }
    value_arrows(ui, {92, y + 1, 222, 15}, value, colors::kText, hits_, minus_hit, plus_hit, index,
                 pointer_, offset);
}

void QuickRaceScreen::render_naming(Ui& ui) {
    if (keyboard_.is_open()) {
        keyboard_.draw(ui, name_text_);
        return;
    }
    ui.fill_round(118, 68, 404, 56, 6, colors::kOutline);
    ui.fill_round(120, 70, 400, 52, 5, kDarkPanel);
    ui.text(132, 80, "Save race as", colors::kAccent);
    ui.text(132, 100, Ui::elide(name_text_ + "_", 376), colors::kText);
    ui.footer(
        "Type a name, Enter to save, Esc to cancel (pad: up/down letter, right add, left "
        "delete, A save)");
}

void QuickRaceScreen::course_art(App& app, Ui& ui, const std::string& course,
                                 const SDL_FRect& rect) {
    const std::string picture = picture_id(course);
    ui.fill_round(rect.x - 2, rect.y - 2, rect.w + 4, rect.h + 4, 4, colors::kOutline);
    if (art_.course_still(app, picture, rect, true, 1)) {
        art_.course_logo(app, picture, {rect.x + 4, rect.y + rect.h - 34, 96, 30}, 1);
        return;
    }
    ui.fill(rect.x, rect.y, rect.w, rect.h, kDarkPanel);
    if (!art_.course_map(app, picture, {rect.x + 90, rect.y + 10, rect.w - 180, rect.h - 20}, 1)) {
        ui.text_center_in(rect.x, rect.w, rect.y + rect.h / 2 - 4, catalogue_.course_name(course),
                          colors::kDim);
    }
}

}  // namespace trov
