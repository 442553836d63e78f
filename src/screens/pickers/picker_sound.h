#pragma once

namespace trov {

class App;

/// Plays one of the menu sounds that every picker marks its moves with: "cursor", "ok",
/// "cancel" and "disable". The sounds are read from the open disc on first use, and again when
/// another disc is open; the game option "menu_se" switches them off. Main thread only.
void picker_sound(App& app, const char* name);

}  // namespace trov
