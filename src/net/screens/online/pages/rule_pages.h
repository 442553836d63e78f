#pragma once

#include <array>
#include <cstdint>

#include "game/online/car_rules.h"
#include "net/screens/online/pages/side_page_command.h"
#include "net/screens/online/rows/lobby_rows.h"

namespace trov {

class App;
class Ui;

/// The host's car rules and tyre wear, and the two side pages that show them: CAR RULES and
/// ALLOWED TIRES. The host edits them there; a client sees the rules in force read-only. It owns
/// the rules and the pages' cursors. Main thread only.
class RulePages {
public:
    static constexpr int kRulesPage = 4;
    static constexpr int kTiresPage = 5;
    static constexpr int kRulesRows = 11;
    static constexpr int kTiresRows = 14;
    static constexpr std::array<std::int32_t, 10> kPowerSteps{0,   200, 250, 300, 350,
                                                              400, 450, 500, 600, 700};

    using Command = SidePageCommand;

    game::CarRules rules;  ///< what this machine sets when it hosts
    bool tire_wear = false;
    int tires_back = kRulesPage;  ///< 1 the lobby page, else the rules page
    int rules_row = 0;
    int tires_row = 0;

    /// Opens the tyres page from `back` (the lobby or the rules page).
    void open_tires(int back);

    Command rules_action(App* app, int row, int dx, bool cross, bool hosting);
    Command tires_action(App* app, int row, int dx, bool cross, bool hosting);

    /// One frame of page 4 or 5.
    Command update(App& app, int page, MenuInput& input, PointerInput& pointer, const HitList& hits,
                   bool hosting);
    void draw_rules(Ui& ui, HitList& hits, const PointerInput& pointer,
                    LobbyRows::Context& context) const;
    void draw_tires(Ui& ui, HitList& hits, const PointerInput& pointer,
                    LobbyRows::Context& context) const;

private:
    Command close_tires(App* app);
};

}  // namespace trov
