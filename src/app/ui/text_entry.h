#pragma once

#include <SDL3/SDL_properties.h>

#include <string>
#include <string_view>

struct SDL_Window;
union SDL_Event;

/// Editing of short texts: printable ASCII only, at most 63 bytes.
namespace trov {

enum class EditResult { editing, accept, cancel };

/// Appends the printable characters for which there is room.
void append_typed(std::string& text, std::string_view typed);
void erase_last(std::string& text);

/// Edits the text from a key or text event and, with `gamepad`, from a gamepad's d-pad.
EditResult text_field_event(const SDL_Event& event, std::string& text, bool gamepad);

/// Starts SDL's text input. With `game_keyboard` the system's own screen keyboard stays hidden.
void start_text_input(SDL_Window* window, bool game_keyboard, SDL_PropertiesID properties = 0);
void stop_text_input(SDL_Window* window);

}  // namespace trov
