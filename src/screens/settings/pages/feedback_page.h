#pragma once

#include "input/feedback/feedback_config.h"
#include "screens/settings/page.h"

namespace trov::settings {

/// The Rumble & FFB tab: each player's rumble style and a test of it, phone vibration, and the
/// force feedback of triggers and wheels.
class FeedbackPage final : public Page {
public:
    /// A test still running is stopped, so that the pad is not left asking for rumble.
    ~FeedbackPage() override;

    void build(App& app, Tools& tools) override;
    void after_build(App& app, Tools& tools, double dt) override;

    double rumble_time() const { return rumble_time_; }

private:
    void build_player(App& app, RowList& rows, int player);
    /// Where the rows that the switches grey begin and end.
    struct ForceRows {
        std::size_t first = 0;
        std::size_t trigger_sliders = 0;
        std::size_t wheel = 0;  ///< the first row that needs wheel force feedback
        std::size_t understeer = 0;
        std::size_t end = 0;
    };

    void build_forces(App& app, RowList& rows);
    static void trigger_rows(App& app, RowList& rows, const ForceFeedbackConfig& shown,
                             ForceRows& at);
    static void wheel_rows(App& app, RowList& rows, const ForceFeedbackConfig& shown,
                           ForceRows& at);
    static void grey_cut_rows(RowList& rows, const ForceFeedbackConfig& shown, const ForceRows& at);
    /// Rumbles the player's pad for half a second, ending a test that runs on the other pad.
    void start_test(App& app, int player);
    void send_rumble(int strength) const;

    double rumble_time_ = 0;  ///< seconds left of the test
    int rumble_player_ = 0;
    App* rumble_app_ = nullptr;  ///< whose pads the test runs on
};

}  // namespace trov::settings
