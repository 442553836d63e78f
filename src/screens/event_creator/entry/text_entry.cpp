/*
 * Edits one text or number at a time in a working copy, `typed_`, and writes it to the event only
 * when the entry ends with the value kept. A begin method fills the copy and opens SDL's text
 * input, plus the game's own keyboard where that is wanted. SDL events then arrive through `event`
 * and the on-screen keys through `update`. Both finish in `end`, the one place that closes the
 * input and stores the result.
 */
#include "screens/event_creator/entry/text_entry.h"

#include <algorithm>
#include <cctype>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_properties.h>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "core/text/strings.h"
#include "screens/event_creator/events/edit_state.h"
#include "screens/event_creator/events/event_export.h"
#include "screens/pickers/picker_sound.h"

namespace trov::event_creator {
namespace {

// Nine digits reach 999,999,999, which still fits the int32 target.
constexpr std::size_t kMaxDigits = 9;
constexpr std::int64_t kNumberInput = 6;  // SDL's text input type for numbers

}  // namespace

void TextEntry::begin_text(App& app, Text text, const EditState& edit, bool pad_driven) {
    picker_sound(app, "ok");
    text_ = text;
    const bool title = text == Text::title;
    typed_ = title ? edit.edited.title : edit.edited.description;
    label_ = title ? "Title" : "Description";
    key_ = title ? "title" : "description";
    start(app, pad_driven, false);
}

// `target` is kept as a pointer until `end`, so the number it points at must stay in place while
// the entry runs.
void TextEntry::begin_number(App& app, const std::string& label, const std::string& key,
                             std::int32_t* target, std::uint32_t max, bool pad_driven) {
    picker_sound(app, "ok");
    text_ = Text::number;
    label_ = label;
    key_ = key;
    number_target_ = target;
    number_max_ = max;
    typed_ = std::to_string(*target);
    start(app, pad_driven, true);
}

void TextEntry::start(App& app, bool pad_driven, bool digits) {
    const bool game_keyboard = use_game_keyboard(app, pad_driven);
    if (digits) {
        // The property set only has to live through the call that starts the input, and is
        // destroyed right after it.
        const SDL_PropertiesID properties = SDL_CreateProperties();
        SDL_SetNumberProperty(properties, SDL_PROP_TEXTINPUT_TYPE_NUMBER, kNumberInput);
        start_text_input(app.window, game_keyboard, properties);
        SDL_DestroyProperties(properties);
    } else {
        start_text_input(app.window, game_keyboard);
    }
    if (game_keyboard) {
        keyboard_.open(label_, "Done", false,
                       digits ? TextKeyboard::Layout::digits : TextKeyboard::Layout::full);
    }
}

void TextEntry::event(App& app, const SDL_Event& event, EditState& edit) {
    // An entry ended by the pointer keeps its value, as Enter does.
    if (pointer_ends_field(event, keyboard_, keyboard_pointer_, app.menu_input)) {
        end(app, true, edit);
        return;
    }
    const EditResult result = text_field_event(event, typed_, !keyboard_.is_open());
    // Filtering follows each edit and precedes `end`, because `store_number` parses the text.
    // "12a3" becomes "123".
    if (text_ == Text::number) {
        digits_only(typed_);
    }
    if (result != EditResult::editing) {
        end(app, result == EditResult::accept, edit);
    }
}

void TextEntry::update(App& app, EditState& edit) {
    if (!active() || !keyboard_.is_open()) {
        return;
    }
    // Takes the queued actions out, so that each is handled in one frame only.
    const auto actions = std::exchange(keyboard_pointer_.actions, {});
    const EditResult result = keyboard_.update(app.menu_input, actions, typed_);
    if (text_ == Text::number) {
        digits_only(typed_);
    }
    if (result != EditResult::editing) {
        end(app, result == EditResult::accept, edit);
    }
}

void TextEntry::end(App& app, bool keep, EditState& edit) {
    // The kind is saved in a local because `text_` must be cleared for `active()` to turn false,
    // yet the choice below still needs it.
    const Text text = std::exchange(text_, Text::none);
    key_.clear();
    keyboard_.open_ = false;
    stop_text_input(app.window);
    app.menu_input.swallow_press();
    // Everything above runs for a kept and a cancelled entry alike. A cancelled one leaves the
    // event untouched and is not marked as changed.
    if (!keep) {
        number_target_ = nullptr;
        return;
    }
    const std::string trimmed(trim(typed_));
    // An empty title is ignored and the old one stays, whereas an empty description is stored.
    if (text == Text::title && !trimmed.empty()) {
        edit.edited.title = trimmed;
    } else if (text == Text::description) {
        edit.edited.description = trimmed;
    } else if (text == Text::number) {
        store_number(edit, trimmed);
    }
    number_target_ = nullptr;
    edit.changed();
}

void TextEntry::store_number(EditState& edit, const std::string& text) {
    // An emptied field keeps the old number. The test also protects the parse, since `std::stoull`
    // throws on empty text.
    if (number_target_ == nullptr || text.empty()) {
        return;
    }
    const std::uint64_t value = std::stoull(text);
    // Too large a number is lowered to the limit and the status says so: with a limit of 500000,
    // typing 750000 stores 500000.
    if (value > number_max_) {
        *number_target_ = static_cast<std::int32_t>(number_max_);
        edit.status = "At most " + money(number_max_) + ", what this disc's races pay";
    } else {
        *number_target_ = static_cast<std::int32_t>(value);
    }
}

void TextEntry::digits_only(std::string& text) {
    std::erase_if(text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) == 0; });
    if (text.size() > kMaxDigits) {
        text.resize(kMaxDigits);
    }
}

}  // namespace trov::event_creator
