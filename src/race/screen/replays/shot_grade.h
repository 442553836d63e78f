#pragma once

#include "race/camera/direction/shot_look.h"
#include "render/draw/draw_options.h"

namespace trov::race_screen {

/// The colour grade of the picture: in a replay, a demonstration or a race behind the menus the
/// look that the director rolled for the shot, when it rolled levels or a colour filter; otherwise
/// none. The course gives no replay lens of its own, so nothing else grades the picture.
render::DrawOptions::PostGrade shot_grade(const race::ShotLook& look, bool replay_view);

}  // namespace trov::race_screen
