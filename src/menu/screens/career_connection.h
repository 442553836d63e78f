#pragma once

namespace trov::menu::screens {

/// Connects the running career to what the menu screens and the menu model renderer ask of it:
/// the car database and models of its session, the cars, prizes and car-get scenes its pages
/// show, and the career page screens' session, setup, records, saving and prizes. Called once
/// during static initialisation; main thread only afterwards.
void connect_career_to_menus();

}  // namespace trov::menu::screens
