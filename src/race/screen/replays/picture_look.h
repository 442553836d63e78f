#pragma once

#include "race/camera/direction/shot_look.h"
#include "render/draw/draw_options.h"

namespace trov::race {
struct SunParams;
}

namespace trov::race_screen {

/// The course's own lens for the replay cameras: a colour grade and a depth of field, from its
/// environment block. Inactive on a course without one.
struct ReplayLens {
    bool active = false;
    bool grade = false;
    float black = 0;
    float white = 1;
    Vec3 curve{0.5f, 0.5f, 0.5f};
    float saturation = 1;
    bool dof = false;
    float f_number = 10;
    float focal_mm = 35;
    float min_focus = 4;  ///< Metres: nothing nearer is brought into focus.
    float far_limit = 1000;
};

ReplayLens replay_lens(const race::SunParams& sun);

/// The `[video]` depth-of-field setting, read at race start.
struct DofSetting {
    bool off = false;
    bool standard = false;  ///< Blurs at the console's sizes.
};

/// The colour grade of the picture. In a replay view (a replay, a demonstration, an attract run
/// or the race behind the menus) the shot's rolled levels and filter win over the lens; outside
/// one only the lens grades, and only when it asks to.
render::DrawOptions::PostGrade picture_grade(const race::ShotLook& look, const ReplayLens& lens,
                                             bool replay_view);

bool replay_dof_on(const ReplayLens& lens, bool replay_view, DofSetting setting);
/// The lens's depth of field, focused no nearer than its own limit; off unless `replay_dof_on`.
render::DrawOptions::DepthOfField replay_depth_of_field(const ReplayLens& lens, bool replay_view,
                                                        DofSetting setting, float rig_focus);

/// A dissolve's or a trail's weight over the picture, in the console's steps of 1/128.
float blend_weight(float amount);
/// How strongly the picture a dissolve leaves lies over the new one: the clock's level, cubed.
float dissolve_weight(float level);

}  // namespace trov::race_screen
