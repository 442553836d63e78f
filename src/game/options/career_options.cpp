/*
 * Holds the career settings as process-wide variables without a lock, and reads their values from
 * text.
 */
#include "game/options/career_options.h"

#include "core/text/strings.h"

namespace trov::game {
namespace {

NewCarAids current_aids;
bool expert = false;

}  // namespace

NewCarAids new_car_aids() {
    return current_aids;
}

void set_new_car_aids(NewCarAids aids) {
    current_aids = aids;
}

bool parse_new_car_aid_off(std::string_view text) {
    return equals_ignore_case(text, "off");
}

bool expert_mode() {
    return expert;
}

void set_expert_mode(bool on) {
    expert = on;
}

bool parse_expert_mode(std::string_view text) {
    std::string word = to_lower(text);
    // Whitespace is dropped anywhere in the word, so " On " also switches it on.
    std::erase_if(word, is_space);
    return word == "on";
}

}  // namespace trov::game
