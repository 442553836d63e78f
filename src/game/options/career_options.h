#pragma once

#include <string_view>

/// The player's settings that change the career's rules, for the whole process. Main thread only.
namespace trov::game {

/// Driving aids that are switched off on each car the player buys or wins.
struct NewCarAids {
    bool asm_off = false;
    bool tcs_off = false;

    bool operator==(const NewCarAids&) const = default;
};

NewCarAids new_car_aids();
void set_new_car_aids(NewCarAids aids);
bool parse_new_car_aid_off(std::string_view text);

bool expert_mode();
void set_expert_mode(bool on);
bool parse_expert_mode(std::string_view text);

}  // namespace trov::game
