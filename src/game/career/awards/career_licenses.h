#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/career/awards/career_prizes.h"
#include "game/career/events/career_types.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// Six licences of eight tests: their codes, what a time earns, and which pages and tests open.

namespace trov::game {

bool license_held(const GameState& state, std::int32_t license);
bool license_all_gold(const GameState& state, std::int32_t license);
std::int32_t highest_license(const GameState& state);
Check can_open_license_page(const GameState& state, std::int32_t page);
Check can_take_test(const GameState& state, const std::string& code);
/// The career's best medal and time at the test `code`; null for a code that names no test.
const LicenseResult* license_result(const GameState& state, const std::string& code);
std::int32_t judge(const ZvData& data, const std::string& code, bool finished, double seconds);
Award record_license_medal(const ZvData& data, GameState& state, const PrizeDesk& desk,
                           const std::string& code, std::int32_t medal, double seconds);

class Prizes;

/// The licences of one career: which are held, which pages and tests open, what a run earns, and
/// booking its medal. Hands the prizes that medals earn to the career's `Prizes`. Bound for life
/// to its career's data, state and prizes. Main thread only.
class Licenses {
public:
    Licenses(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes);

    bool license_held(std::int32_t license) const;
    bool license_all_gold(std::int32_t license) const;
    /// The highest licence held, -1 for none.
    std::int32_t highest_license() const;
    Check can_open_license_page(std::int32_t page) const;
    Check can_take_test(const std::string& code) const;
    /// The medal that a run earns: 0 gold to 2 bronze, -1 none.
    std::int32_t judge(const std::string& code, bool finished, double seconds) const;
    Award record_license(const std::string& code, bool finished, double seconds);
    Award record_license_medal(const std::string& code, std::int32_t medal, double seconds);

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    GameState& state_;
    Prizes& prizes_;
};

}  // namespace trov::game
