/*
 * Shows a grid of keys and turns menu buttons and pointer actions into edits of a string that the
 * caller owns. open() builds the grid, draw() places the keys and stores their rectangles, and
 * update() tests pointer actions against those rectangles before it reads the menu buttons. Taps
 * and the Cross button both go through press(). A result other than `editing` comes with the
 * keyboard closed, and a closed keyboard neither updates nor draws.
 */
#include "app/ui/text_keyboard.h"

#include <SDL3/SDL_clipboard.h>
#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/input/gesture.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

using Key = TextKeyboard::Key;
using Kind = Key::Kind;

// In canvas units, unlike a key's col and width, which count key units.
constexpr float kGap = 4;

std::vector<Key> character_rows(std::initializer_list<std::string_view> rows) {
    std::vector<Key> keys;
    int row = 0;
    for (const std::string_view characters : rows) {
        for (std::size_t col = 0; col < characters.size(); ++col) {
            keys.push_back({Kind::character, characters[col], row, static_cast<float>(col)});
        }
        ++row;
    }
    return keys;
}

// The last two rows mix widths but still add up to ten units: 2 + 1 + 1 + 3 + 3 and 3 + 3 + 4. The
// accept key must stay last, at the bottom right, because open() reads the grid's size and the
// starting cursor from it.
std::vector<Key> full_keys() {
    auto keys = character_rows({"1234567890", "qwertyuiop", "asdfghjkl-", "zxcvbnm.:_"});
    keys.insert(keys.end(), {{Kind::shift, 0, 4, 0, 2},
                             {Kind::character, '[', 4, 2},
                             {Kind::character, ']', 4, 3},
                             {Kind::space, 0, 4, 4, 3},
                             {Kind::erase, 0, 4, 7, 3},
                             {Kind::paste, 0, 5, 0, 3},
                             {Kind::cancel, 0, 5, 3, 3},
                             {Kind::accept, 0, 5, 6, 4}});
    return keys;
}

std::vector<Key> digit_keys() {
    auto keys = character_rows({"123", "456", "789"});
    keys.insert(keys.end(), {{Kind::erase, 0, 3, 0},
                             {Kind::character, '0', 3, 1},
                             {Kind::paste, 0, 3, 2},
                             {Kind::cancel, 0, 4, 0},
                             {Kind::accept, 0, 4, 1, 2}});
    return keys;
}

float centre(const Key& key) {
    return key.col + key.width / 2;
}

// SDL returns a copy that the caller must free. append_typed leaves out what is not printable,
// such as line breaks, and what there is no room for.
void paste(std::string& text) {
    if (char* clipboard = SDL_GetClipboardText()) {
        append_typed(text, clipboard);
        SDL_free(clipboard);
    }
}

/// The length of `count` keys of one size with the gaps between them.
float span(float count, float size) {
    // Three keys of 40 take 3 * 40 + 2 * 4 = 128, so a key three units wide ends flush with the
    // third single key of another row.
    return count * size + (count - 1) * kGap;
}

float largest_key_unit(TextKeyboard::Layout layout, bool touch) {
    if (layout == TextKeyboard::Layout::digits) {
        return touch ? 80 : 64;
    }
    return touch ? 54 : 40;
}

/// The text and its caret, without as much of the beginning as it takes to fit.
std::string visible_end(const std::string& text, float max_width) {
    std::string shown = text + "_";
    // Drops one character at a time from the front and measures again. An empty rest also ends the
    // loop, even if the dots and caret are still too wide.
    for (std::string_view rest = text; !rest.empty() && Ui::text_width(shown) > max_width;) {
        rest.remove_prefix(utf8::prefix(rest, 1).size());
        shown = "..." + std::string(rest) + "_";
    }
    return shown;
}

bool arrow_key(const SDL_Event& event) {
    const SDL_Keycode key = event.key.key;
    return key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT;
}

}  // namespace

bool pointer_ends_field(const SDL_Event& event, const TextKeyboard& keyboard,
                        PointerInput& keyboard_pointer, MenuInput& input) {
    if (!keyboard.is_open()) {
        float x = 0;
        float y = 0;
        return pointer_down(event, x, y);
    }
    keyboard_pointer.event(event);
    // The arrows stay in `input` because move_cursor steers by it.
    if (event.type == SDL_EVENT_KEY_DOWN && !arrow_key(event)) {
        input.swallow_press();
    }
    return false;
}

void TextKeyboard::open(std::string new_title, std::string new_done_label, bool upper_case,
                        Layout new_layout) {
    open_ = true;
    caps = upper_case;
    title = std::move(new_title);
    done_label = std::move(new_done_label);
    // The empty check covers the first opening, when `layout` already equals the default request
    // but no keys exist yet.
    if (new_layout != layout || keys.empty()) {
        layout = new_layout;
        keys = layout == Layout::digits ? digit_keys() : full_keys();
        // For the full layout the last key gives 5 + 1 = 6 rows and 6 + 4 = 10 columns; for
        // digits, 5 rows and 1 + 2 = 3 columns.
        rows = keys.back().row + 1;
        cols = static_cast<int>(keys.back().col + keys.back().width);
    }
    // Starts on the accept key, so a press right after opening takes the text as it is.
    cursor = static_cast<int>(keys.size()) - 1;
}

EditResult TextKeyboard::close(EditResult result) {
    open_ = false;
    return result;
}

EditResult TextKeyboard::press(int index, std::string& text) {
    if (index < 0 || index >= std::ssize(keys)) {
        return EditResult::editing;
    }
    switch (keys[index].kind) {
    case Kind::character:
        // Types the key's label, so the text gets the same letter case that the key shows.
        append_typed(text, label(keys[index]));
        break;
    case Kind::shift:
        // Shift stays on until it is pressed again; typing a letter does not release it.
        caps = !caps;
        break;
    case Kind::space:
        append_typed(text, " ");
        break;
    case Kind::erase:
        erase_last(text);
        break;
    case Kind::paste:
        paste(text);
        break;
    case Kind::cancel:
        return close(EditResult::cancel);
    case Kind::accept:
        return close(EditResult::accept);
    }
    return EditResult::editing;
}

EditResult TextKeyboard::update(const MenuInput& input,
                                const std::vector<PointerInput::Action>& actions,
                                std::string& text) {
    if (!open_) {
        return EditResult::editing;
    }
    // A tap may have closed the keyboard, so the buttons of the same update must not act after it.
    if (const EditResult result = follow_pointer(actions, text); result != EditResult::editing) {
        return result;
    }
    // Moves before Cross is read, so a direction and Cross in one update press the key just
    // reached.
    move_cursor(input);
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        return close(EditResult::cancel);
    }
    if (input.was_pressed(PadButton::Start)) {
        return close(EditResult::accept);
    }
    if (input.was_pressed(PadButton::Square)) {
        erase_last(text);
    }
    return input.was_pressed(PadButton::Cross) ? press(cursor, text) : EditResult::editing;
}

EditResult TextKeyboard::follow_pointer(const std::vector<PointerInput::Action>& actions,
                                        std::string& text) {
    using Action = PointerInput::Action::Kind;
    for (const PointerInput::Action& action : actions) {
        // Going back needs no position, so it is handled before the key lookup.
        if (action.kind == Action::back) {
            return close(EditResult::cancel);
        }
        const int index = key_at(action.x, action.y);
        if (index < 0 || (action.kind != Action::hover && action.kind != Action::tap)) {
            continue;
        }
        // Hovering shares the cursor with the buttons, so Cross presses the key last pointed at.
        cursor = index;
        const EditResult result =
            action.kind == Action::tap ? press(index, text) : EditResult::editing;
        if (result != EditResult::editing) {
            return result;
        }
    }
    return EditResult::editing;
}

void TextKeyboard::move_cursor(const MenuInput& input) {
    const Key& key = keys[cursor];
    if (input.vertical() != 0) {
        cursor = nearest(wrap_index(key.row + input.vertical(), rows), centre(key));
    } else if (input.horizontal() != 0) {
        // The binary search needs the keys sorted by row, as both builders list them.
        const auto row = std::ranges::equal_range(keys, key.row, {}, &Key::row);
        const int first = static_cast<int>(row.begin() - keys.begin());
        // Steps by index within the row, so a wide key counts as one step and the row's ends join.
        cursor = first + wrap_index(cursor - first + input.horizontal(), row.size());
    }
}

int TextKeyboard::key_at(float x, float y) const {
    // Uses the rectangles of the last draw(), so a new layout must be drawn before it can be hit.
    const auto key =
        std::ranges::find_if(keys, [&](const Key& k) { return k.rect.contains(x, y); });
    return key != keys.end() ? static_cast<int>(key - keys.begin()) : -1;
}

bool TextKeyboard::clickable(float x, float y) const {
    // The rectangles outlive closing, hence the check of open_.
    return open_ && key_at(x, y) >= 0;
}

// On a tie the key further left wins, as the comparison is strict. Down from the full layout's
// accept key, centre 6 + 4 / 2 = 8, wraps to the top row, where '8' at 7.5 and '9' at 8.5 are
// equally near, and '8' is chosen.
int TextKeyboard::nearest(int row, float x) const {
    int best = 0;
    float best_distance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < std::ssize(keys); ++i) {
        const float distance = std::abs(centre(keys[i]) - x);
        if (keys[i].row == row && distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

std::string TextKeyboard::label(const Key& key) const {
    switch (key.kind) {
    case Kind::character:
        return {caps ? to_upper(key.ch) : key.ch};
    case Kind::shift:
        return "Shift";
    case Kind::space:
        return "Space";
    case Kind::erase:
        return "Delete";
    case Kind::paste:
        return "Paste";
    case Kind::cancel:
        return "Cancel";
    case Kind::accept:
        break;
    }
    return done_label;
}

void TextKeyboard::draw(Ui& ui, const std::string& text) {
    if (!open_) {
        return;
    }
    const float key_height = ui.touch ? 30 : 22;
    // With a 640 canvas and ten columns, (640 - 40 - 36) / 10 floors to 56, which the limit then
    // cuts to 40, or 54 for touch.
    const float unit = std::min(std::floor((ui.width - 40 - (cols - 1) * kGap) / cols),
                                largest_key_unit(layout, ui.touch));
    const float inner = std::max(span(cols, unit), 200.0f);
    // The 64 is the 54 above the keys, for title and text field, plus a margin of 10 below them.
    const float panel_height = span(rows, key_height) + 64;
    const float x = std::floor((ui.width - (inner + 24)) / 2);
    // Centres the panel in the height left above the 16 units of the footer.
    const float y = std::floor((ui.height - 16 - panel_height) / 2);

    ui.fill(0, 0, ui.width, ui.height, colors::kBlack.with_alpha(120));
    ui.box({x, y, inner + 24, panel_height}, 6, colors::kPanel, colors::kAccent);
    ui.text(x + 12, y + 10, title, colors::kAccent);
    ui.box({x + 12, y + 24, inner, 22}, 4, colors::kBackground, colors::kAccent);
    ui.text(x + 20, y + 31, visible_end(text, inner - 16));

    const float grid_x = x + 12 + std::floor((inner - span(cols, unit)) / 2);
    for (int i = 0; i < std::ssize(keys); ++i) {
        Key& key = keys[i];
        // With a unit of 40, Space starts at 4 * 44 = 176 and is 128 wide, ending at 304, one gap
        // before Delete at 7 * 44 = 308.
        key.rect = {grid_x + key.col * (unit + kGap), y + 54 + key.row * (key_height + kGap),
                    span(key.width, unit), key_height};
        ui.button(key.rect, label(key), i == cursor, key.kind == Kind::shift && caps,
                  key.kind == Kind::accept);
    }
    ui.footer(std::string(layout == Layout::digits ? "{Cross}: type a digit" : "{Cross}: type") +
              "   {Square}: delete   {Start}: " + done_label + "   {Triangle}: cancel");
}

}  // namespace trov
