/*
 * Works out how the picture is graded, blurred and blended for a frame. `replay_lens` copies the
 * course's lens out of its sun parameters, and the grade and depth-of-field functions combine that
 * lens with the shot's look, the view and the player's setting. Each result starts from the draw
 * options' defaults and is returned that way when its effect is off. The two weight functions are
 * independent of the lens.
 */
#include "race/screen/replays/picture_look.h"

#include <algorithm>
#include <cmath>

#include "race/scene/light/sun_params.h"

namespace trov::race_screen {
namespace {

constexpr float kBlendSteps = 128;

void take_lens_levels(render::DrawOptions::PostGrade& grade, const ReplayLens& lens) {
    grade.black = lens.black;
    grade.white = lens.white;
}

void take_lens_colour(render::DrawOptions::PostGrade& grade, const ReplayLens& lens) {
    grade.curve = lens.curve;
    grade.saturation = lens.saturation;
}

// Levels and filter are chosen separately: a shot with only levels on keeps its own black and
// white but takes curve and saturation from an active lens. With neither on, the lens grades
// nothing here, and `lens.grade` is not consulted.
render::DrawOptions::PostGrade replay_view_grade(const race::ShotLook& look,
                                                 const ReplayLens& lens) {
    render::DrawOptions::PostGrade grade;
    grade.on = look.levels_on || look.filter_on;
    if (!grade.on) {
        return grade;
    }
    if (look.levels_on) {
        grade.black = look.black;
        grade.white = look.white;
    } else if (lens.active) {
        take_lens_levels(grade, lens);
    }
    if (look.filter_on) {
        grade.curve = {look.filter[0], look.filter[1], look.filter[2]};
        grade.saturation = look.saturation;
    } else if (lens.active) {
        take_lens_colour(grade, lens);
    }
    return grade;
}

}  // namespace

ReplayLens replay_lens(const race::SunParams& sun) {
    ReplayLens lens;
    lens.active = sun.valid;
    lens.grade = sun.grade;
    lens.black = sun.grade_black;
    lens.white = sun.grade_white;
    lens.curve = sun.grade_curve;
    lens.saturation = sun.grade_saturation;
    lens.dof = sun.dof;
    lens.f_number = sun.dof_f_number;
    lens.focal_mm = sun.dof_focal_mm;
    lens.min_focus = sun.dof_min_focus;
    lens.far_limit = sun.dof_far_limit;
    return lens;
}

render::DrawOptions::PostGrade picture_grade(const race::ShotLook& look, const ReplayLens& lens,
                                             bool replay_view) {
    if (replay_view) {
        return replay_view_grade(look, lens);
    }
    render::DrawOptions::PostGrade grade;
    // Outside a replay view the shot's look is ignored, and the lens must both exist and ask for
    // grading.
    grade.on = lens.active && lens.grade;
    if (grade.on) {
        take_lens_levels(grade, lens);
        take_lens_colour(grade, lens);
    }
    return grade;
}

// All four conditions must hold. `replay_depth_of_field` goes through this test too, so the two
// cannot disagree.
bool replay_dof_on(const ReplayLens& lens, bool replay_view, DofSetting setting) {
    return replay_view && lens.active && lens.dof && !setting.off;
}

render::DrawOptions::DepthOfField replay_depth_of_field(const ReplayLens& lens, bool replay_view,
                                                        DofSetting setting, float rig_focus) {
    render::DrawOptions::DepthOfField dof;
    if (!replay_dof_on(lens, replay_view, setting)) {
        return dof;
    }
    dof.on = true;
    // The standard setting selects the low variant; it does not switch the effect off.
    dof.low = setting.standard;
    dof.f_number = lens.f_number;
    dof.focal_mm = lens.focal_mm;
    // With a limit of 4 m, a rig focused at 2.5 m is moved out to 4 m, while one at 12 m stays
    // there.
    dof.focus = std::max(rig_focus, lens.min_focus);
    dof.far_limit = lens.far_limit;
    return dof;
}

// Rounds down to a step: 0.7 * 128 = 89.6 becomes 89 / 128, about 0.695. A weight of 1 stays 1,
// and a positive one under 1/128 becomes 0.
float blend_weight(float amount) {
    return std::floor(amount * kBlendSteps) / kBlendSteps;
}

// Cubing makes the old picture fade early: level 0.5 weighs 0.125, or 16 steps. Under a level of
// about 0.198 the cube is less than one step, so the old picture is gone before the level reaches
// 0.
float dissolve_weight(float level) {
    return blend_weight(level * level * level);
}

}  // namespace trov::race_screen
