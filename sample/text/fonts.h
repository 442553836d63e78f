#pragma once

#include <vector>

#include "sample/text/font_writer.h"

namespace trov::sample {

/// "sw_<size>": all of Windows-1252, with DEL as a dash of a digit's width; its outlined page is
/// its first, its plain one its second ("sw_<size>#1").
FontDescription text_font(int size);

/// The instruments' fonts: "speed", "meter", "odo", "gearr" and "rank". Each that has digits has
/// the same dash.
std::vector<FontDescription> hud_fonts();

}  // namespace trov::sample
