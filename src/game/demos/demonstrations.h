#pragma once

#include <string>
#include <vector>

// The disc's demonstration replays: one of each licence test and one of each arcade time trial.

namespace trov::game {

/// "L0B0001" to "L0R0008" for the six licences' eight tests, then "AT010001" to "AT100001".
const std::vector<std::string>& demonstration_codes();

/// "Time Trial 1" for AT010001, "License B-1" for L0B0001; another code as it is.
std::string demonstration_mode(const std::string& code);

/// "TT1_demo" for AT010001, "B1_demo" for L0B0001; another code as it is.
std::string demonstration_file(const std::string& code);

}  // namespace trov::game
