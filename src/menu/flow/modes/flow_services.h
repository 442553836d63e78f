#pragma once

#include <functional>
#include <string>

namespace trov {
struct IniDocument;
}

namespace trov::race {
class MusicLibrary;
}

namespace trov::menu::flow {

/// What the host lends the game flow once, as it creates it. Every member may be empty; the
/// pointers are not owned and outlive the flow.
struct FlowServices {
    IniDocument* settings = nullptr;              ///< The configuration.
    race::MusicLibrary* music_library = nullptr;  ///< The player's songs.
    std::function<void()> options_changed;        ///< After a game option was written.
    /// Text width in canvas units, for the text cursor of the name entry.
    std::function<float(const std::string& font, const std::string& text)> measure_text;
};

}  // namespace trov::menu::flow
