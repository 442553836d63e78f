/*
 * Runs a keypad dialog for entering a whole number within limits. Pad buttons, keyboard keys and
 * taps are all translated to key numbers and handled by one press function, which edits a string
 * of digits or closes the dialog. The string becomes a number only when it is shown or confirmed,
 * and the limits are applied then. Drawing stores the key rectangles that hover, taps and the
 * clickable test read.
 */
#include "screens/save_editor/rows/number_pad.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/ui.h"
#include "game/state/career_texts.h"
#include "screens/save_editor/rows/palette.h"

namespace trov::save_editor {
namespace {

// Indexed by key number, so the order must match the key constants and the grid.
constexpr std::array<const char*, NumberPad::kKeys> kLabels{
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "Del", "0", "Max", "Cancel", "OK"};

// A key's place: rows 0 to 3 hold three keys each, row 4 only Cancel and OK.
struct Grid {
    int row = 0;
    int column = 0;
};

// Key 7, labelled "8", is 7 / 3 = row 2 and 7 % 3 = column 1; key_of reverses this.
Grid grid_of(int key) {
    if (key >= NumberPad::kCancel) {
        return {4, key - NumberPad::kCancel};
    }
    return {key / 3, key % 3};
}

int key_of(Grid place) {
    if (place.row == 4) {
        return NumberPad::kCancel + place.column;
    }
    return place.row * 3 + place.column;
}

/// The digit a key types, or -1.
int digit_of(int key) {
    if (key >= 0 && key <= 8) {
        return key + 1;
    }
    return key == NumberPad::kZero ? 0 : -1;
}

/// The pad key of a keyboard key, or -1.
int key_for(SDL_Keycode code) {
    // The digit keycodes are consecutive, so the difference is the pad key directly: the 1 key
    // gives 0, the key labelled "1".
    if (code >= SDLK_1 && code <= SDLK_9) {
        return static_cast<int>(code - SDLK_1);
    }
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return static_cast<int>(code - SDLK_KP_1);
    }
    if (code == SDLK_0 || code == SDLK_KP_0) {
        return NumberPad::kZero;
    }
    if (code == SDLK_BACKSPACE || code == SDLK_DELETE) {
        return NumberPad::kDelete;
    }
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) {
        return NumberPad::kOk;
    }
    return -1;
}

// A maximum of 9999 allows 4 digits.
std::size_t digit_limit(std::int64_t max) {
    return std::to_string(max).size();
}

}  // namespace

// Replaces whatever the pad held, including an earlier callback. A negative value starts as 0, as
// the digits carry no sign.
void NumberPad::start(std::string label, std::int64_t value, std::int64_t low, std::int64_t high,
                      std::function<void(std::int64_t)> receive) {
    *this = NumberPad{};
    open = true;
    title = std::move(label);
    digits = std::to_string(std::max<std::int64_t>(value, 0));
    min = low;
    max = high;
    key = kOk;
    done = std::move(receive);
}

std::int64_t NumberPad::entered() const {
    std::int64_t value = 0;
    for (const char digit : digits) {
        // Capped after each digit: with a maximum of 500, "750" goes 7, 75, 500. No digits give 0,
        // which the last line raises to the minimum.
        value = std::min(max, value * 10 + (digit - '0'));
    }
    return std::max(value, min);
}

void NumberPad::press(int index) {
    if (const int digit = digit_of(index); digit >= 0) {
        // While the entry is fresh, the first digit replaces the number shown instead of extending
        // it.
        if (fresh) {
            digits.clear();
        }
        fresh = false;
        // Drops a lone zero so that typing 5 after it gives "5", not "05".
        if (digits == "0") {
            digits.clear();
        }
        // A digit beyond the length of the maximum is ignored.
        if (digits.size() < digit_limit(max)) {
            digits += static_cast<char>('0' + digit);
        }
        return;
    }
    switch (index) {
    case kDelete:
        // Deleting a fresh entry clears it whole, otherwise only the last digit goes.
        if (fresh) {
            digits.clear();
        } else if (!digits.empty()) {
            digits.pop_back();
        }
        fresh = false;
        break;
    case kMax:
        digits = std::to_string(max);
        // The maximum counts as fresh, so a digit typed next starts a new number.
        fresh = true;
        break;
    case kCancel:
        close_with(false);
        break;
    case kOk:
        close_with(true);
        break;
    default:
        break;
    }
}

void NumberPad::close_with(bool enter) {
    open = false;
    const std::int64_t value = entered();
    // Taken out of the member before the call, because the callback may start the pad again and
    // overwrite this object.
    std::function<void(std::int64_t)> receive = std::move(done);
    done = nullptr;
    if (enter && receive) {
        receive(value);
    }
}

int NumberPad::moved(int from, int dx, int dy) {
    Grid place = grid_of(from);
    // The move between three columns and two needs its own mapping: down from Max reaches OK, from
    // Del or 0 Cancel, and up from Cancel reaches Del, from OK Max.
    if (dy > 0 && place.row == 3) {
        return place.column == 2 ? kOk : kCancel;
    }
    if (dy < 0 && place.row == 4) {
        return key_of({3, place.column == 0 ? 0 : 2});
    }
    place.row = std::clamp(place.row + dy, 0, 4);
    // The row is settled first, as it decides how many columns there are. Moves stop at the edges.
    place.column = std::clamp(place.column + dx, 0, place.row == 4 ? 1 : 2);
    return key_of(place);
}

void NumberPad::update(MenuInput& input) {
    // The highlight moves before the buttons are read, so Cross in the same update presses the key
    // just reached.
    key = moved(key, input.horizontal(), input.vertical());
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        close_with(false);
    } else if (input.was_pressed(PadButton::Start)) {
        press(kOk);
    } else if (input.was_pressed(PadButton::Square)) {
        press(kDelete);
    } else if (input.was_pressed(PadButton::Cross)) {
        press(key);
    }
}

void NumberPad::on_event(MenuInput& input, const SDL_Event& event) {
    // Typing leaves the highlight where it is, and keys without a place on the pad are ignored.
    if (event.type == SDL_EVENT_KEY_DOWN) {
        const int index = key_for(event.key.key);
        if (index < 0) {
            return;
        }
        press(index);
        if (index == kDelete || index == kOk) {
            // The key may also be a pad button of the menu input: it must not act twice.
            input.swallow_press();
        }
        return;
    }
    float hx = 0;
    float hy = 0;
    if (xr_hover(event, hx, hy)) {
        for (int i = 0; i < kKeys; ++i) {
            if (keys[static_cast<std::size_t>(i)].contains(hx, hy)) {
                key = i;
            }
        }
        return;
    }
    if (gesture.feed(event) != Gesture::Result::tap) {
        return;
    }
    for (int i = 0; i < kKeys; ++i) {
        if (keys[static_cast<std::size_t>(i)].contains(gesture.x, gesture.y)) {
            key = i;
            press(i);
            // Leaves at once, since the press may have closed the pad or run a callback that
            // restarted it.
            return;
        }
    }
}

bool NumberPad::clickable(float x, float y) const {
    return std::ranges::any_of(keys, [&](const UiRect& rect) { return rect.contains(x, y); });
}

void NumberPad::draw(Ui& ui) {
    const float k = ui.touch ? 64.0f : 56.0f;
    const float p = ui.touch ? 36.0f : 22.0f;
    const float q = p + 6;
    // Three keys, two gaps of 6 and a margin of 12 on either side; without touch that is 3 * 56 +
    // 36 = 204.
    const float w = 3 * k + 36;
    const float h = 5 * p + 96;
    const float left = std::floor((ui.width - w) / 2);
    const float t = std::floor((ui.height - h) / 2);
    ui.fill(0, 0, ui.width, ui.height, palette::kVeil);
    ui.fill_round(left, t, w, h, 6, palette::kPanel);
    ui.frame_round(left, t, w, h, 6, 1, palette::kAccent);
    const float l = left + 12;
    ui.text(l, t + 10, title, palette::kAccent);
    ui.text_right(left + w - 12, t + 10,
                  game::format_credits(min) + " to " + game::format_credits(max), palette::kDim);
    const float field_w = 3 * k + 12;
    ui.fill_round(l, t + 24, field_w, 22, 4, palette::kEntry);
    ui.frame_round(l, t + 24, field_w, 22, 4, 1, fresh ? palette::kLine : palette::kAccent);
    // Shows the number OK would hand over, limits applied, but stays blank while there are no
    // digits.
    std::string shown = digits.empty() ? std::string{} : game::format_credits(entered());
    if (!fresh) {
        shown += "_";
    }
    ui.text_right(l + field_w - 8, std::floor(t + 31), shown,
                  fresh ? palette::kDim : palette::kText);
    // Kept in the member so that the input between drawings tests what is on screen.
    std::array<UiRect, kKeys>& rects = keys;
    for (int i = 0; i < kCancel; ++i) {
        const Grid place = grid_of(i);
        rects[static_cast<std::size_t>(i)] = {l + static_cast<float>(place.column) * (k + 6),
                                              t + 54 + static_cast<float>(place.row) * q, k, p};
    }
    // Two wide keys and their gap span the three columns: for keys of 56, (168 + 6) / 2 = 87, and
    // 87 + 6 + 87 = 180.
    const float wide = (3 * k + 6) / 2;
    rects[kCancel] = {l, t + 54 + 4 * q + 4, wide, p};
    rects[kOk] = {l + wide + 6, t + 54 + 4 * q + 4, wide, p};
    for (int i = 0; i < kKeys; ++i) {
        ui.button(rects[static_cast<std::size_t>(i)], kLabels[static_cast<std::size_t>(i)],
                  i == key, i == key, i == kOk);
    }
}

}  // namespace trov::save_editor
