#pragma once

#include <string_view>
#include <vector>

#include "sample/text/font_writer.h"

namespace trov::sample {

/// "sw_<size>": all of Windows-1252, with DEL as a dash of a digit's width; its outlined page is
/// its first, its plain one its second ("sw_<size>#1").
FontDescription text_font(int size);

/// How wide one line of `text` (UTF-8) is in "sw_<size>" before its letters are kerned, which only
/// ever brings them closer: the menus draw it at most this wide.
float text_width(int size, std::string_view text);

/// The instruments' fonts: "speed", "meter", "odo", "gearr" and "rank". Each that has digits has
/// the same dash.
std::vector<FontDescription> hud_fonts();

}  // namespace trov::sample
