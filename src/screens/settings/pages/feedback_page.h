#pragma once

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
    void build_forces(App& app, RowList& rows);
    void send_rumble(int strength) const;

    double rumble_time_ = 0;  ///< seconds left of the test
    int rumble_player_ = 0;
    App* rumble_app_ = nullptr;  ///< whose pads the test runs on
};

}  // namespace trov::settings
