#pragma once

#include <memory>

#include "app/screen.h"

/// The program's own front screens. None of them is in the registry.
namespace trov {

class App;

/// The first screen while no disc is open; it lists what `app` knows of the discs from its making.
std::unique_ptr<Screen> make_setup_screen(const App& app);
/// The home menu; only while a disc is open.
std::unique_ptr<Screen> make_hub_screen();
/// The list of viewers and test screens; only while a disc is open.
std::unique_ptr<Screen> make_developer_screen();

}  // namespace trov
