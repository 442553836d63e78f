#pragma once

#include <vector>

#include "sample/text/font_writer.h"

namespace trov::sample {

/// "sw_<size>": all of Windows-1252, with DEL as a blank of a digit's width.
FontDescription text_font(int size);

/// The instruments' fonts: "speed", "meter", "odo", "gearr" and "rank".
std::vector<FontDescription> hud_fonts();

}  // namespace trov::sample
