/*
 * Turns the look of a camera shot into the grade for drawing: levels and colour filter are copied
 * independently, and a part that is off keeps PostGrade's defaults.
 */
#include "race/screen/replays/shot_grade.h"

namespace trov::race_screen {

render::DrawOptions::PostGrade shot_grade(const race::ShotLook& look, bool replay_view) {
    render::DrawOptions::PostGrade grade;
    grade.on = replay_view && (look.levels_on || look.filter_on);
    if (!grade.on) {
        return grade;
    }
    if (look.levels_on) {
        grade.black = look.black;
        grade.white = look.white;
    }
    if (look.filter_on) {
        grade.curve = {look.filter[0], look.filter[1], look.filter[2]};
        grade.saturation = look.saturation;
    }
    return grade;
}

}  // namespace trov::race_screen
