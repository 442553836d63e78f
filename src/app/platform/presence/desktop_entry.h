#pragma once

#include <string>
#include <string_view>

/// The desktop entry that makes the program the handler of the chat application's join links.
namespace trov::platform::discord {

std::string desktop_entry(std::string_view app_id, std::string_view launch_command);

/// The command that starts this program from a join link; empty where none is registered.
std::string launch_command();

/// Whether the program is, or need not be, the handler of join links. This platform registers
/// nothing: the running program takes joins through its own connection.
bool register_launch(std::string_view app_id);

}  // namespace trov::platform::discord
