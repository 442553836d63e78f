#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trov::game {

/// The career's rules. What they say about an event code alone needs no career, so those
/// questions are static and any thread may ask them.
class ZvMode {
public:
    /// The league of a career race code: "dirt", "end", "beginner", "amateur", "pro", or empty.
    static std::string code_league(std::string_view code);

    /// 0 to 9 for the arcade time trials "ATnn...." (8 characters) and "ttnn" with nn from 01 to
    /// 10; -1 for any other code.
    static std::int32_t time_trial_index(std::string_view code);
};

}  // namespace trov::game
