#pragma once

namespace trov {
struct IniDocument;
}

namespace trov::race {

/// What the player chose for the race cameras in the configuration's section "race": the views
/// that the camera button cycles ("views": "all" or "zv3") and the in-car shake ("camera_shake").
struct ViewSettings {
    bool console_views = false;  ///< only the console's own views
    bool shake = true;
};

/// Values are read in any case; a missing key keeps its default.
ViewSettings read_view_settings(const IniDocument& config);

}  // namespace trov::race
