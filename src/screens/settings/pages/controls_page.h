#pragma once

#include <functional>
#include <string>
#include <vector>

#include "input/bindings/action_bindings.h"
#include "input/bindings/pad_target.h"
#include "screens/settings/page.h"

namespace trov {
class InputManager;
struct Profile;
}  // namespace trov

namespace trov::settings {

/// "Left stick X +" for a half axis, else the button's or the whole axis's name.
std::string target_name(const PadTarget& target);
/// The inputs that the profile binds to the target, described and joined by ", ". With `exact`
/// an axis target lists only bindings of just its half; without, a whole axis also lists each
/// half's, marked "+" or "-".
std::string inputs(const InputManager& input, int player, const Profile& profile,
                   const PadTarget& target, bool exact);

/// One player's "Controller" choice: the values handed to the input manager, the texts shown and
/// the entry of the player's choice.
struct DeviceChoices {
    std::vector<std::string> values;
    std::vector<std::string> texts;
    int index = 0;
};

/// What a player is offered: "auto" (shown with `auto_name`, the device that auto gives now), each
/// connected device once, a saved device that is not connected (" (not connected)" while the player
/// has fallen back to the keyboard, `on_keyboard`), and "keyboard" ("Keyboard only") when the
/// system has one (`keyboard`) or it is the choice.
DeviceChoices device_choices(const std::vector<std::string>& connected, const std::string& current,
                             const std::string& auto_name, bool keyboard, bool on_keyboard);

/// The Controls tab: the analogue response, each player's device, race layout, keyboard, steering
/// and mouse steering, then their race, song and menu bindings.
class ControlsPage final : public Page {
public:
    void build(App& app, Tools& tools) override;
    int column() const override { return column_; }
    void set_column(int column) override { column_ = column; }

    void binding_rows(App& app, Tools& tools, int player);
    Row& binding(App& app, Tools& tools, int player, bool race, const PadTarget& target,
                 bool exact);
    Row& action_binding(App& app, Tools& tools, int player, PadAction action);
    /// Runs the edit, or first asks whether it may replace a stored custom set not in force.
    static void guard_edit(App& app, Tools& tools, int player, bool race,
                           std::function<void()> edit);

private:
    void build_shared(App& app, RowList& rows);
    void build_player(App& app, RowList& rows, int player);
    void device_row(App& app, RowList& rows, int player);
    void layout_row(App& app, RowList& rows, int player);
    void steering_rows(App& app, RowList& rows, int player);
    void race_rows(App& app, Tools& tools, int player);
    void menu_rows(App& app, Tools& tools, int player);

    int column_ = 0;  ///< 0 the controller column, 1 the keyboard's
};

}  // namespace trov::settings
