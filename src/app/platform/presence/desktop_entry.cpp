/*
 * Builds a desktop entry's text, in which the id 42 gives the name "Game 42" and the link scheme
 * "discord-42". Nothing is installed here: the launch command is empty and registering simply
 * reports success.
 */
#include "app/platform/presence/desktop_entry.h"

namespace trov::platform::discord {

std::string desktop_entry(std::string_view app_id, std::string_view launch_command) {
    const std::string id(app_id);
    std::string entry;
    entry += "[Desktop Entry]\n";
    entry += "Name=Game " + id + "\n";
    entry += "Exec=" + std::string(launch_command) + "\n";
    entry += "Type=Application\n";
    entry += "NoDisplay=true\n";
    entry += "Categories=Discord;Games;\n";
    entry += "MimeType=x-scheme-handler/discord-" + id + ";\n";
    return entry;
}

std::string launch_command() {
    return {};
}

bool register_launch(std::string_view) {
    return true;
}

}  // namespace trov::platform::discord
