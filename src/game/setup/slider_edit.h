#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/sliders/slider_ranges.h"
#include "game/state/game_state.h"

namespace trov::game {

class ZvMode;

// Moving a setting slider of the career's setting pages, and the part names of the parts rows.

/// The positions a slider can take: those of the fitted parts, the gear bands, or the three tyre
/// compounds of the Vexlin edition's tyre sliders. None for an unknown name.
std::optional<SliderRange> slider_range(const ZvMode& mode, const GarageCar& car,
                                        const GarageCar& work, std::string_view name);

/// Stores a slider's position in `work`: its member(s), with the gear ratios made again for the
/// auto level. With an entry code, a change the event would not accept is undone. True when the
/// value was stored.
bool slider_set(const ZvMode& mode, const GarageCar& car, GarageCar& work, std::string_view name,
                std::int32_t value, const std::string& entry);

/// The name of the part a parts row ("parts_sus_s_kit", ...) shows; "----" without a car; none
/// for another widget. `dirt` asks for the dirt tyres.
std::optional<std::string> setting_parts_text(const ZvMode& mode, const GarageCar* car,
                                              std::string_view widget, bool dirt);

}  // namespace trov::game
