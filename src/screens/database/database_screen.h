#pragma once

#include <memory>

#include "app/screen.h"

namespace trov {

/// The car database: every car of the open disc in five orders, with its specifications, its
/// power and torque, the tune shop's parts for it and the career events it may enter as sold.
std::unique_ptr<Screen> make_database_screen();

}  // namespace trov
